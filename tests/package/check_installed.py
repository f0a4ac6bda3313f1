#!/usr/bin/env python3
"""Installs the build into a staging folder (as the package would, under /usr)
and checks what a launcher and a software centre read: the desktop entry and
the AppStream metainfo pass their validators, the icon the entry names exists
in every size, the metainfo points at that entry, and every screenshot it lists
is one of docs/screens/ with the size it declares.

  check_installed.py BUILD_DIR SOURCE_DIR APP_ID
"""
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path
from urllib.parse import urlparse


def png_size(path):
    head = Path(path).read_bytes()[:24]
    if head[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path} is not a PNG')
    return struct.unpack('>II', head[16:24])


def run(cmd):
    p = subprocess.run(cmd, capture_output=True, text=True)
    return p.returncode, (p.stdout + p.stderr).strip()


def main(build, source, app_id):
    problems = []
    with tempfile.TemporaryDirectory() as stage:
        rc, out = run(['env', f'DESTDIR={stage}', 'cmake', '--install', build, '--prefix', '/usr'])
        if rc != 0:
            print(out)
            return 1
        usr = Path(stage) / 'usr'
        desktop = usr / 'share/applications' / f'{app_id}.desktop'
        metainfo = usr / 'share/metainfo' / f'{app_id}.metainfo.xml'
        for f in (usr / 'bin/blinkwerk', desktop, metainfo):
            if not f.is_file():
                problems.append(f'not installed: /{f.relative_to(stage)}')
        if problems:
            print('\n'.join(problems))
            return 1

        # desktop-file-validate exits 0 on warnings and hints: any output counts.
        rc, out = run(['desktop-file-validate', str(desktop)])
        if rc != 0 or out:
            problems.append(f'desktop-file-validate:\n{out}')
        rc, out = run(['appstreamcli', 'validate', '--explain', '--no-net', str(metainfo)])
        print(out)
        if rc != 0:
            problems.append('appstreamcli validate failed (see above)')

        entry = dict(line.split('=', 1) for line in desktop.read_text(encoding='utf-8').splitlines()
                     if '=' in line and not line.startswith('#'))
        if entry.get('Exec', '').split()[0:1] != ['blinkwerk']:
            problems.append(f'Exec is {entry.get("Exec")!r}, not the installed blinkwerk')
        # X11 shells match the window by its WM_CLASS class, which Qt takes
        # from the application name.
        if entry.get('StartupWMClass') != 'Blinkwerk':
            problems.append(f'StartupWMClass is {entry.get("StartupWMClass")!r}, not the window\'s class Blinkwerk')
        icon = entry.get('Icon', '')
        icons = usr / 'share/icons/hicolor'
        if not (icons / 'scalable/apps' / f'{icon}.svg').is_file():
            problems.append(f'no scalable icon {icon}.svg')
        for size in (64, 128, 256):
            png = icons / f'{size}x{size}/apps' / f'{icon}.png'
            if not png.is_file():
                problems.append(f'no {size}x{size} icon {icon}.png')
            elif png_size(png) != (size, size):
                problems.append(f'{png.name} in {size}x{size} is {png_size(png)}')

        root = ET.parse(metainfo).getroot()
        if root.findtext('id') != app_id:
            problems.append(f'metainfo id is {root.findtext("id")!r}')
        launchable = root.findtext('launchable')
        if launchable != desktop.name:
            problems.append(f'metainfo launches {launchable!r}, the entry is {desktop.name}')
        shots = root.findall('screenshots/screenshot/image')
        if not shots:
            problems.append('metainfo lists no screenshots')
        for image in shots:
            url = urlparse(image.text.strip())
            local = Path(source) / 'docs/screens' / Path(url.path).name
            declared = (int(image.get('width', 0)), int(image.get('height', 0)))
            if url.scheme != 'https':
                problems.append(f'screenshot {image.text} is not https')
            if not local.is_file():
                problems.append(f'screenshot {Path(url.path).name} is not in docs/screens')
            elif png_size(local) != declared:
                problems.append(f'screenshot {local.name} is {png_size(local)}, declared {declared}')

        # An installed program must not look into the build tree for anything.
        rc, out = run(['readelf', '-d', str(usr / 'bin/blinkwerk')])
        if 'RPATH' in out or 'RUNPATH' in out:
            problems.append('the installed program carries a library search path')

    if problems:
        print('\n'.join(f'FAIL: {p}' for p in problems))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:4]))
