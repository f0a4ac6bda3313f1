#!/usr/bin/env python3
"""Check the control icons for what Qt's SVG renderer cannot draw.

Qt SVG (SVG Tiny 1.2) ignores clipping paths, masks and filters and does not
draw embedded raster images, so an icon that relies on one of them shows up
wrong or empty in the app.  Every assets/icons/*.svg must be well-formed, have
a 24 x 24 view box and use none of these.

    check-icons.py [ICON_DIR]      exit status 1 and one line per problem
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

FORBIDDEN_ELEMENTS = {'clipPath', 'mask', 'filter', 'image'}
FORBIDDEN_ATTRIBUTES = {'clip-path', 'mask', 'filter'}


def local(tag):
    return tag.rsplit('}', 1)[-1]


def problems(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return [f'not well-formed XML: {e}']
    found = []
    if local(root.tag) != 'svg':
        found.append('root element is not <svg>')
    box = re.split(r'[\s,]+', (root.get('viewBox') or '').strip())
    if box != ['0', '0', '24', '24']:
        found.append(f'viewBox is "{root.get("viewBox")}", not "0 0 24 24"')
    for el in root.iter():
        name = local(el.tag)
        if name in FORBIDDEN_ELEMENTS:
            found.append(f'uses <{name}>')
        for attr, value in el.attrib.items():
            if local(attr) in FORBIDDEN_ATTRIBUTES:
                found.append(f'<{name}> has {local(attr)}="{value}"')
            elif local(attr) == 'style' and re.search(r'\b(clip-path|mask|filter)\s*:', value):
                found.append(f'<{name}> sets clip-path, mask or filter in its style')
    return found


def main(argv):
    folder = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent / 'assets' / 'icons'
    icons = sorted(folder.glob('*.svg'))
    if not icons:
        print(f'{folder}: no icons found')
        return 1
    bad = 0
    for icon in icons:
        for p in problems(icon):
            print(f'{icon.name}: {p}')
            bad += 1
    if bad:
        print(f'{bad} problem(s) in {len(icons)} icons')
        return 1
    print(f'{len(icons)} icons OK')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
