#!/usr/bin/env python3
"""The package's Depends name every Debian package whose files Qt loads at run
time: the QML modules (their qmldir files, from Qt's import trace) and the
plugins (image formats, QML plugins, from the dynamic loader's trace). These
never show up in dpkg-shlibdeps' list, so a new import or picture format that
is not added to the package's dependencies fails here.

  check_runtime_depends.py DEB APP
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# Screens load their QML when first shown: visit every tab and a pushed tip.
RUNS = [['--tab', str(n)] for n in range(1, 7)] + [['--tab', '3', '--push-entry', 'Kaffeemaschine entkalken'],
                                                   ['--tablet']]


def loaded_files(app):
    files = set()
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', QML_IMPORT_TRACE='1', LD_DEBUG='files',
                   HOME=tmp, XDG_DATA_HOME=f'{tmp}/data', XDG_CONFIG_HOME=f'{tmp}/config')
        for args in RUNS:
            p = subprocess.run([app, '--store', f'{tmp}/store.sqlite', '--screenshot', f'{tmp}/shot.png',
                                '--skip-notice', '--settle-ms', '300'] + args,
                               env=env, capture_output=True, text=True, timeout=120)
            if p.returncode != 0:
                print(p.stderr[-3000:])
                raise SystemExit(f'{app} {" ".join(args)} failed')
            for m in re.finditer(r'(/\S+/qt6/(?:qml|plugins)/[^\s"\']+)', p.stderr):
                path = m.group(1)
                if (path.endswith('/qmldir') or path.endswith('.so')) and os.path.isfile(path):
                    files.add(os.path.realpath(path))
    return files


def owner(path):
    out = subprocess.run(['dpkg-query', '-S', path], capture_output=True, text=True).stdout
    return out.split(':', 1)[0].strip() if out else None


def main(deb, app):
    depends = subprocess.run(['dpkg-deb', '-f', deb, 'Depends'], capture_output=True, text=True,
                             check=True).stdout
    named = {alt.strip().split()[0].split(':')[0] for dep in depends.split(',') for alt in dep.split('|')
             if alt.strip()}
    # Read by the app itself, not by Qt: the German hyphenation patterns.
    if 'hyphen-de' not in named:
        print('FAIL: Depends lacks hyphen-de, whose hyph_de_DE.dic the app hyphenates with')
        return 1
    files = loaded_files(app)
    qml = [f for f in files if f.endswith('/qmldir')]
    if not qml:
        print('FAIL: the import trace shows no QML module; the check would prove nothing')
        return 1
    missing = {}
    for f in sorted(files):
        pkg = owner(f)
        if pkg is None:
            missing.setdefault('(no package)', []).append(f)
        elif pkg not in named:
            missing.setdefault(pkg, []).append(f)
    print(f'{len(files)} run-time files from {len({owner(f) for f in files})} packages checked')
    for pkg, fs in missing.items():
        print(f'FAIL: Depends lacks {pkg}, which holds ' + ', '.join(fs))
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
