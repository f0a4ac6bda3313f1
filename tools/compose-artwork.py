#!/usr/bin/env python3
"""Compose Blinkwerk's banner pictures and control icons from kept source artwork.

Inputs (all in the repository, extracted from the npm packages by
tools/extract-artwork.sh):
  assets/source/openmoji/<HEX>.svg          OpenMoji 17 colour emoji (CC BY-SA 4.0)
  assets/source/material-symbols/<n>.svg    Material Symbols, rounded, weight 400 (Apache-2.0)

Outputs:
  assets/pictures/<Name>.svg   2:1 banners (1080 x 540), rasterised at build time
                               with rsvg-convert
  assets/icons/<Name>.svg      24 x 24 control icons for Qt's SVG renderer (plain
                               filled paths only: no clipPath, mask, filter, image)
  assets/app-icon/blinkwerk.svg   the app's launcher icon (128 x 128), installed
                               into the hicolor theme and rasterised at build time
  catalogue/pictures.toml      picture registry with the German credit lines
  catalogue/general/Bildverzeichnis.toml   the in-app picture credits page

Python standard library only.  Usage:
  compose-artwork.py             write everything
  compose-artwork.py --sources   list the source files the recipes use
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / 'assets' / 'source'
OPENMOJI = SRC / 'openmoji'
MATERIAL = SRC / 'material-symbols'
LICENCE = MATERIAL / 'LICENSE'           # the Apache License 2.0, as the package ships it
SVG_NS = 'http://www.w3.org/2000/svg'
ET.register_namespace('', SVG_NS)

W, H = 1080, 540
LINE = 2.0      # OpenMoji outline width on its 72-unit grid

# --------------------------------------------------------------------------
# Path data: parse to absolute commands, transform, write back
# --------------------------------------------------------------------------
_TOK = re.compile(r'[MmLlHhVvQqTtCcSsZzAa]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')
_NARGS = {'M': 2, 'L': 2, 'H': 1, 'V': 1, 'Q': 4, 'T': 2, 'C': 6, 'S': 4, 'Z': 0}


def parse_path(d):
    """Return the subpaths of `d` as lists of (command, numbers), absolute only."""
    toks = _TOK.findall(d)
    i, cmd = 0, None
    x = y = sx = sy = 0.0
    subs, cur = [], None
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd, i = t, i + 1
            if cmd in 'Zz':
                cur.append(('Z', []))
                x, y = sx, sy
                continue
        elif cmd is None:
            raise ValueError('path data must start with a command')
        up = cmd.upper()
        if up == 'A':
            raise ValueError('elliptical arcs are not handled')
        n = _NARGS[up]
        v = [float(a) for a in toks[i:i + n]]
        if len(v) < n:
            raise ValueError('path data ends inside a command')
        i += n
        rel = cmd.islower()
        if up == 'H':
            x = v[0] + (x if rel else 0)
            out = [x]
        elif up == 'V':
            y = v[0] + (y if rel else 0)
            out = [y]
        else:
            out = []
            for k in range(0, n, 2):
                out += [v[k] + (x if rel else 0), v[k + 1] + (y if rel else 0)]
            x, y = out[-2], out[-1]
        if up == 'M':
            cur = [('M', out)]
            subs.append(cur)
            sx, sy = x, y
            cmd = 'l' if rel else 'L'      # further pairs after a moveto are linetos
        else:
            cur.append((up, out))
    return subs


def map_path(subs, sx, tx, sy, ty):
    """Scale and shift every point: x' = sx*x + tx, y' = sy*y + ty."""
    res = []
    for sp in subs:
        n = []
        for cmd, v in sp:
            if cmd == 'H':
                n.append((cmd, [sx * v[0] + tx]))
            elif cmd == 'V':
                n.append((cmd, [sy * v[0] + ty]))
            else:
                n.append((cmd, [sx * z + tx if k % 2 == 0 else sy * z + ty
                                for k, z in enumerate(v)]))
        res.append(n)
    return res


def path_d(subs, prec=2):
    def num(z):
        s = f'{z:.{prec}f}'
        if '.' in s:
            s = s.rstrip('0').rstrip('.')
        return '0' if s == '-0' else s
    out = []
    for sp in subs:
        for cmd, v in sp:
            out.append(cmd + ' '.join(num(z) for z in v))
    return ''.join(out)


def material_path(name):
    text = (MATERIAL / f'{name}.svg').read_text(encoding='utf-8')
    paths = re.findall(r'<path\b[^>]*\sd="([^"]+)"', text)
    if len(paths) != 1:
        raise ValueError(f'{name}: expected exactly one path')
    return parse_path(paths[0])


# --------------------------------------------------------------------------
# Picture parts.  Every part is placed by its centre (cx, cy) and the size of
# its 72-unit box in banner pixels, so OpenMoji emoji, badges and the few
# shapes drawn here share one outline weight (2/72 of the box).
# --------------------------------------------------------------------------
def _place(cx, cy, size, rot=0, flip=False):
    s = size / 72
    sx = -s if flip else s
    rot_s = f' rotate({rot:g})' if rot else ''
    return f'translate({cx:g} {cy:g}){rot_s} scale({sx:g} {s:g}) translate(-36 -36)'


class E:
    """An OpenMoji colour emoji; `recolour` maps fill/stroke colours (any case)
    to new ones; `drop` lists fill colours whose areas are left out (OpenMoji
    fills some gaps with white, which shows on a coloured panel)."""
    def __init__(self, code, cx, cy, size, rot=0, flip=False, recolour=None, drop=()):
        self.code, self.cx, self.cy, self.size = code, cx, cy, size
        self.rot, self.flip = rot, flip
        self.recolour = {k.lower(): v for k, v in (recolour or {}).items()}
        self.drop = {c.lower() for c in drop}

    source = property(lambda self: f'openmoji/{self.code}.svg')

    def svg(self):
        root = ET.parse(OPENMOJI / f'{self.code}.svg').getroot()
        for group in list(root.iter()):
            for el in list(group):
                if (el.get('fill') or '').lower() in self.drop:
                    group.remove(el)
        for el in root.iter():
            for attr in ('fill', 'stroke'):
                c = (el.get(attr) or '').lower()
                if c in self.recolour:
                    el.set(attr, self.recolour[c])
        body = []
        for el in root:
            if el.tag == f'{{{SVG_NS}}}g' and len(el) == 0:
                continue                             # empty hair/skin layers
            for e in el.iter():
                e.attrib.pop('id', None)
            body.append(ET.tostring(el, encoding='unicode'))
        inner = re.sub(r'\s+', ' ', ''.join(body).replace(f' xmlns="{SVG_NS}"', ''))
        return f'<g transform="{_place(self.cx, self.cy, self.size, self.rot, self.flip)}">{inner}</g>'


class D:
    """A shape drawn here on the 72-unit OpenMoji grid (outlines 2 units) for
    things the sets do not have.  `what` names it in the credit line."""
    def __init__(self, shape, what, cx, cy, size, rot=0, flip=False, **args):
        self.shape, self.what, self.args = shape, what, args
        self.cx, self.cy, self.size, self.rot, self.flip = cx, cy, size, rot, flip

    source = None

    def svg(self):
        return (f'<g transform="{_place(self.cx, self.cy, self.size, self.rot, self.flip)}">'
                f'{self.shape(**self.args)}</g>')


class G:
    """A Material Symbols glyph on a round badge in OpenMoji manner: the badge
    fills the 72-unit box (circle of radius 30, outline 2), the glyph's strokes
    are thinned to the same weight and enclosed areas of the glyph (by subpath
    index) get flat colour fills; `shapes` adds filled areas in glyph units
    (0..960, y from -960 to 0)."""
    def __init__(self, name, cx, cy, size, badge, fills=None, shapes=(), scale=0.82):
        self.name, self.cx, self.cy, self.size, self.badge = name, cx, cy, size, badge
        self.fills, self.shapes, self.scale = fills or {}, shapes, scale

    source = property(lambda self: f'material-symbols/{self.name}.svg')

    def svg(self):
        subs = material_path(self.name)
        box = 60 * self.scale                  # glyph square on the 72-unit grid
        k = box / 960
        # Weight-400 strokes are 60 units wide; erode them to the OpenMoji line.
        erode = max(0.0, (60 - LINE / k) / 2)
        fid = f'thin-{self.name}'
        pad = 2 * erode + 16
        parts = [f'<filter id="{fid}" x="-5%" y="-5%" width="110%" height="110%">'
                 f'<feMorphology operator="erode" radius="{erode:.1f}"/></filter>',
                 f'<circle cx="36" cy="36" r="30" fill="{self.badge}"/>',
                 f'<g transform="translate({36 - box / 2:g} {36 + box / 2:g}) scale({k:.5f})">']
        for idx, colour in self.fills.items():
            parts.append(f'<path d="{path_d([subs[idx]])}" fill="{colour}" stroke="{colour}" '
                         f'stroke-width="{pad:.0f}" stroke-linejoin="round"/>')
        for d, colour in self.shapes:
            parts.append(f'<path d="{d}" fill="{colour}" stroke="{colour}" '
                         f'stroke-width="{pad:.0f}" stroke-linejoin="round"/>')
        parts.append(f'<path d="{path_d(subs)}" fill="#000" filter="url(#{fid})"/></g>')
        parts.append(f'<circle cx="36" cy="36" r="30" fill="none" stroke="#000" stroke-width="{LINE:g}"/>')
        return (f'<g transform="{_place(self.cx, self.cy, self.size)}">{"".join(parts)}</g>')


# Shapes drawn on the OpenMoji grid for things the sets do not have.
L = f'fill="none" stroke="#000" stroke-width="{LINE:g}" stroke-linecap="round" stroke-linejoin="round"'


def shape_rug(base='#FFFFFF', border='#F4AA41', motif='#E27022', stain=False):
    fringe = ''.join(f'M12 {y}h-4M60 {y}h4' for y in range(24, 52, 5))
    s = (f'<rect x="12" y="20" width="48" height="32" rx="1.5" fill="{base}"/>'
         f'<rect x="16" y="24" width="40" height="24" fill="none" stroke="{border}" stroke-width="2.5"/>'
         f'<path d="M36 28l7 8-7 8-7-8z" fill="{motif}"/>'
         f'<path d="M22 33l3 3-3 3-3-3zM50 33l3 3-3 3-3-3z" fill="{border}"/>')
    if stain:
        blot = 'M40 30c3-3 8-2 9 1s4 3 3 7-6 3-8 5-7 1-8-2-3-4-1-7 3-2 5-4z'
        s += (f'<path d="{blot}" fill="#D22F27"/><path d="{blot}" {L}/>'
              '<circle cx="55" cy="31" r="1.6" fill="#D22F27"/><circle cx="55" cy="31" r="1.6" ' + L + '/>'
              '<circle cx="34" cy="32" r="1.2" fill="#D22F27"/><circle cx="34" cy="32" r="1.2" ' + L + '/>')
    s += f'<rect x="12" y="20" width="48" height="32" rx="1.5" {L}/><path d="{fringe}" {L}/>'
    return s


def shape_tiles(colours=('#FFFFFF', '#92D3F5')):
    cells = []
    for r in range(3):
        for c in range(3):
            cells.append(f'<rect x="{12 + c * 16}" y="{12 + r * 16}" width="16" height="16" '
                         f'fill="{colours[(r + c) % 2]}"/>')
    grid = 'M28 12v48M44 12v48M12 28h48M12 44h48'
    return ''.join(cells) + f'<path d="{grid}" {L}/><rect x="12" y="12" width="48" height="48" {L}/>'


def shape_slabs():
    slabs = [  # irregular paving slabs, two tones of stone grey
        ('M10 14h22v18H10z', '#D0CFCE'), ('M34 14h28v12H34z', '#9B9B9A'),
        ('M34 28h12v16H34z', '#D0CFCE'), ('M48 28h14v16H48z', '#D0CFCE'),
        ('M10 34h22v12H10z', '#9B9B9A'), ('M10 48h14v12H10z', '#D0CFCE'),
        ('M26 48h20v12H26z', '#D0CFCE'), ('M48 46h14v14H48z', '#9B9B9A')]
    return ''.join(f'<path d="{d}" fill="{c}"/><path d="{d}" {L}/>' for d, c in slabs)


def shape_parquet():
    """Basket-weave parquet: 3 x 3 blocks of three planks, turned in turn."""
    tones = ('#C19A65', '#DEBB90')
    out = []
    for r in range(3):
        for c in range(3):
            x, y = 12 + c * 16, 12 + r * 16
            out.append(f'<rect x="{x}" y="{y}" width="16" height="16" fill="{tones[(r + c) % 2]}"/>')
            if (r + c) % 2:
                seams = f'M{x + 16 / 3:.2f} {y}v16M{x + 32 / 3:.2f} {y}v16'
            else:
                seams = f'M{x} {y + 16 / 3:.2f}h16M{x} {y + 32 / 3:.2f}h16'
            out.append(f'<path d="{seams}" stroke="#6A462F" stroke-width="1"/>')
    out.append(f'<path d="M28 12v48M44 12v48M12 28h48M12 44h48" {L}/>'
               f'<rect x="12" y="12" width="48" height="48" {L}/>')
    return ''.join(out)


def shape_grinder():
    """A hand-cranked meat grinder seen from the side."""
    def strand(d, colour, width=2.6):
        return (f'<path d="{d}" fill="none" stroke="#000" stroke-width="{width + 3.4:g}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width:g}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
    filled = lambda d, c: f'<path d="{d}" fill="{c}"/><path d="{d}" {L}/>'
    return (strand('M11 34c-4 1-4 5-7 7M11 38c-3 2-2 6-5 9M12 30c-4 0-6 3-8 4', '#EA5A47', 2.2)
            + filled('M33 40h8v10h-8z', '#9B9B9A')
            + filled('M25 60l3-10h18l3 10z', '#9B9B9A')
            + filled('M21 8h30l-7 15H28z', '#D0CFCE')
            + filled('M18 30a8 8 0 0 1 8-8h20a8 8 0 0 1 8 8v4a8 8 0 0 1-8 8H26a8 8 0 0 1-8-8z', '#D0CFCE')
            + '<path d="M24 28h22" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>'
            + filled('M11 23a3 3 0 0 1 3-3h1a3 3 0 0 1 3 3v18a3 3 0 0 1-3 3h-1a3 3 0 0 1-3-3z', '#9B9B9A')
            + strand('M54 32h5l3-16', '#9B9B9A')
            + filled('M60 6a2.5 2.5 0 0 1 5 0v8a2.5 2.5 0 0 1-5 0z', '#A57939'))


def shape_board():
    d = ('M12 24a4 4 0 0 1 4-4h34a4 4 0 0 1 4 4v2h6a4 4 0 0 1 4 4v12a4 4 0 0 1-4 4h-6v2'
         'a4 4 0 0 1-4 4H16a4 4 0 0 1-4-4z')
    return (f'<path d="{d}" fill="#DEBB90"/>'
            f'<path d="M18 30c8-2 14 2 24 0M18 38c6 1 12-2 20 0M22 44c6-1 10 1 16 0" stroke="#C19A65" stroke-width="1.5" fill="none" stroke-linecap="round"/>'
            f'<circle cx="58" cy="36" r="2.5" fill="#FFFFFF"/><circle cx="58" cy="36" r="2.5" {L}/>'
            f'<path d="{d}" {L}/>')


def shape_sieve():
    bowl = 'M12 30h46a23 23 0 0 1-46 0z'
    mesh = ''.join(f'M{x} 30v26' for x in range(16, 58, 4)) + \
           ''.join(f'M12 {y}h46' for y in range(34, 56, 4))
    return (f'<clipPath id="sieve-bowl"><path d="{bowl}"/></clipPath>'
            f'<path d="{bowl}" fill="#D0CFCE"/>'
            f'<path d="{mesh}" stroke="#9B9B9A" stroke-width="1" clip-path="url(#sieve-bowl)"/>'
            f'<path d="{bowl}" {L}/>'
            f'<path d="M58 30l9-6" stroke="#000" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M58 30l9-6" stroke="#9B9B9A" stroke-width="2.5" stroke-linecap="round"/>'
            f'<rect x="9" y="27" width="52" height="5" rx="2.5" fill="#9B9B9A"/>'
            f'<rect x="9" y="27" width="52" height="5" rx="2.5" {L}/>')


def shape_toaster():
    return ('<rect x="10" y="30" width="52" height="32" rx="9" fill="#D0CFCE"/>'
            '<path d="M16 62v3M56 62v3" ' + L + '/>'
            '<path d="M16 52h40" stroke="#9B9B9A" stroke-width="3" stroke-linecap="round"/>'
            '<rect x="62" y="38" width="4" height="10" rx="2" fill="#3F3F3F"/>'
            '<rect x="62" y="38" width="4" height="10" rx="2" ' + L + '/>'
            '<rect x="10" y="30" width="52" height="32" rx="9" ' + L + '/>')


def shape_beater():
    d = ('M36 64V33M27 28m-10 0a10 10 0 1 0 20 0a10 10 0 1 0-20 0'
         'M45 28m-10 0a10 10 0 1 0 20 0a10 10 0 1 0-20 0'
         'M36 16m-10 0a10 10 0 1 0 20 0a10 10 0 1 0-20 0')
    return (f'<path d="{d}" fill="none" stroke="#000" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="#DEBB90" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>'
            '<rect x="33" y="52" width="6" height="15" rx="2" fill="#A57939"/>'
            '<rect x="33" y="52" width="6" height="15" rx="2" ' + L + '/>')


def shape_toilet_brush():
    return ('<path d="M40 44L50 8" stroke="#000" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M40 44L50 8" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>'
            '<circle cx="50" cy="8" r="3" fill="#61B2E4"/><circle cx="50" cy="8" r="3" ' + L + '/>'
            '<path d="M24 40h26l-3 24H27z" fill="#61B2E4"/>'
            '<path d="M24 40h26l-3 24H27z" ' + L + '/>'
            '<path d="M28 46h18" stroke="#92D3F5" stroke-width="2" stroke-linecap="round"/>')


def shape_glass_jug():
    """A glass coffee jug as filter machines have it: dark lid and collar
    with a handle, a bulbous glass body with a brown coffee film at the
    bottom and a stain line up the walls."""
    body = 'M24 30h24c7 7 11 14 10 23c-1 6-5 9-11 9H25c-6 0-10-3-11-9c-1-9 3-16 10-23z'
    return ('<clipPath id="jug-body"><path d="' + body + '"/></clipPath>'
            '<path d="' + body + '" fill="#92D3F5"/>'
            '<g clip-path="url(#jug-body)">'
            '<path d="M8 52c8-3 14 2 22-1s14 3 20 0s9 1 14 0V70H8z" fill="#A57939"/>'
            '<path d="M12 44c8-2 12 2 20 0s14 2 22 0s6 1 8 0" fill="none" stroke="#6A462F" '
            'stroke-width="1.5" stroke-linecap="round" stroke-dasharray="5 3"/></g>'
            '<path d="M21 40c-3 4-3 9-1 13" fill="none" stroke="#FFFFFF" stroke-width="2.5" '
            'stroke-linecap="round"/>'
            '<path d="' + body + '" ' + L + '/>'
            # handle: from the collar down to the shoulder of the body
            '<path d="M48 23h5a5 5 0 0 1 5 5v15" fill="none" stroke="#000" stroke-width="7" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M48 23h5a5 5 0 0 1 5 5v15" fill="none" stroke="#3F3F3F" stroke-width="3" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            # collar with spout, and the lid with its knob
            '<path d="M18 21l6 2v8h24v-10H24z" fill="#3F3F3F"/>'
            '<path d="M18 21l6 2v8h24v-10H24z" ' + L + '/>'
            '<path d="M25 21c0-4 5-6 11-6s11 2 11 6z" fill="#3F3F3F"/>'
            '<path d="M25 21c0-4 5-6 11-6s11 2 11 6z" ' + L + '/>'
            '<rect x="33" y="11" width="6" height="4" rx="1.5" fill="#3F3F3F"/>'
            '<rect x="33" y="11" width="6" height="4" rx="1.5" ' + L + '/>')


def shape_glass_vase():
    """A glass vase, water to half its height and a white lime ring at the
    water line (the vase tip is about that ring)."""
    body = ('M26 12h20c0 6-2 8-2 12c0 8 10 14 10 26c0 9-6 14-10 14H28c-4 0-10-5-10-14'
            'c0-12 10-18 10-26c0-4-2-6-2-12z')
    return ('<clipPath id="vase-body"><path d="' + body + '"/></clipPath>'
            '<path d="' + body + '" fill="#92D3F5" fill-opacity="0.55"/>'
            '<g clip-path="url(#vase-body)">'
            '<path d="M10 38c6-2 10 2 16 0s10-2 16 0s10 2 20 0V70H10z" fill="#61B2E4" fill-opacity="0.55"/>'
            '<path d="M10 37c6-2 10 2 16 0s10-2 16 0s10 2 20 0" fill="none" stroke="#FFFFFF" '
            'stroke-width="3" stroke-linecap="round"/></g>'
            '<path d="M23 44c-1 5 0 10 4 14" fill="none" stroke="#FFFFFF" stroke-width="2.5" '
            'stroke-linecap="round"/>'
            '<path d="' + body + '" ' + L + '/>')


def shape_dresser():
    """A wooden chest of drawers with grain, knobs and short legs: wooden
    furniture for the scratch, drawer and oiled-furniture tips."""
    drawers = ''.join(
        f'<rect x="17" y="{y}" width="38" height="10" rx="1.5" fill="#C19A65"/>'
        f'<path d="M20 {y + 3.5}c6-1 10 1 16 0s8 1 12 0M22 {y + 7}c5 1 9-1 14 0" fill="none" '
        f'stroke="#A57939" stroke-width="1" stroke-linecap="round"/>'
        f'<rect x="17" y="{y}" width="38" height="10" rx="1.5" {L}/>'
        f'<circle cx="36" cy="{y + 5}" r="1.8" fill="#6A462F"/>'
        for y in (22, 35, 48))
    return ('<path d="M16 58v6h4v-6M52 58v6h4v-6" fill="#6A462F"/>'
            '<path d="M16 58v6h4v-6M52 58v6h4v-6" ' + L + '/>'
            '<rect x="13" y="18" width="46" height="41" rx="2" fill="#DEBB90"/>'
            '<rect x="13" y="18" width="46" height="41" rx="2" ' + L + '/>'
            + drawers +
            '<rect x="10" y="13" width="52" height="6" rx="2" fill="#A57939"/>'
            '<rect x="10" y="13" width="52" height="6" rx="2" ' + L + '/>')


def shape_cup(colour='#92D3F5'):
    return (f'<path d="M20 32h32l-4 32H24z" fill="{colour}" fill-opacity="0.85"/>'
            '<path d="M24 38h24" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>'
            '<path d="M20 32h32l-4 32H24z" ' + L + '/>')


def shape_cabin():
    return ('<rect x="12" y="8" width="48" height="58" rx="2" fill="#92D3F5" fill-opacity="0.45"/>'
            '<path d="M36 8v58" ' + L + '/>'
            '<path d="M41 26v14" stroke="#000" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M18 16l8-5M18 24l14-9M46 52l8-5" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>'
            '<rect x="8" y="62" width="56" height="5" rx="1" fill="#D0CFCE"/>'
            '<rect x="8" y="62" width="56" height="5" rx="1" ' + L + '/>'
            '<rect x="12" y="8" width="48" height="58" rx="2" ' + L + '/>')


def shape_curtain():
    folds = 'M20 14c2 16-3 32 0 48M28 14c-2 16 3 32 0 48M36 14c2 16-2 32 2 48M44 14c-2 16 2 32-1 48'
    body = 'M12 14h40c-2 16 2 32 0 48c-3 2-6-2-8 0s-5 2-7 0-5 2-8 0-5 2-7 0-6 2-10 0c2-16-2-32 0-48z'
    rings = ''.join(f'<circle cx="{x}" cy="12" r="2.2" fill="#FFFFFF"/><circle cx="{x}" cy="12" r="2.2" {L}/>'
                    for x in (14, 22, 30, 38, 46))
    return (f'<path d="{body}" fill="#B399C8"/>'
            f'<path d="{folds}" stroke="#8967AA" stroke-width="1.6" fill="none" stroke-linecap="round"/>'
            f'<path d="{body}" {L}/>'
            f'<path d="M8 10h56" stroke="#000" stroke-width="3" stroke-linecap="round"/>' + rings)


def shape_shards():
    pieces = ['M8 52L22 32l6 24z', 'M30 44l18-12-2 26z', 'M50 54l13-13 1 18z',
              'M16 24l13-11 3 16z', 'M41 18l16-3-8 12z']
    return ''.join(f'<path d="{d}" fill="#92D3F5"/><path d="{d}" {L}/>' for d in pieces) + \
        '<path d="M22 40l2 8M36 42l4-3M21 21l4-3" stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round"/>'


def shape_limescale():
    """Chalky crust for the tip of a spout."""
    blobs = ((30, 34, 9), (42, 32, 8), (36, 44, 8), (24, 44, 6), (48, 42, 6))
    return (''.join(f'<circle cx="{x}" cy="{y}" r="{r + LINE / 2:g}" fill="#000"/>' for x, y, r in blobs)
            + ''.join(f'<circle cx="{x}" cy="{y}" r="{r - LINE / 2:g}" fill="#F3F1EA"/>' for x, y, r in blobs)
            + '<path d="M28 40a2 2 0 1 0 0.1 0M40 36a1.6 1.6 0 1 0 0.1 0M46 44a1.4 1.4 0 1 0 0.1 0" fill="#D0CFCE"/>')


def shape_emblem():
    """The maker's emblem: a teal badge with a light inner ring."""
    return ('<circle cx="36" cy="36" r="31" fill="#00897B"/>'
            '<circle cx="36" cy="36" r="25" fill="none" stroke="#E0F2F1" stroke-width="2.5"/>'
            '<circle cx="36" cy="36" r="31" ' + L + '/>')


# --------------------------------------------------------------------------
# Banner frame
# --------------------------------------------------------------------------
PANEL = {  # soft pastel panel per topic: (panel, halo)
    'kueche': ('#FDE7D9', '#FFF6F0'),
    'bad': ('#DCEFFA', '#F3FAFE'),
    'moebel': ('#ECE3F5', '#F8F4FC'),
    'boden': ('#F4EADB', '#FCF8F1'),
    'fenster': ('#DFF2E6', '#F4FBF6'),
    'allgemein': ('#FFF2C7', '#FFFBEA'),
    'app': ('#D7EFEC', '#F1FAF8'),
}
APP_ACCENT = '#00897B'


def banner(topic, layers, defs=''):
    panel, halo = PANEL[topic]
    ring = ''
    if topic == 'app':
        ring = (f'<rect x="14" y="14" width="{W - 28}" height="{H - 28}" rx="46" fill="none" '
                f'stroke="{APP_ACCENT}" stroke-width="10"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">'
            f'{defs}'
            f'<rect width="{W}" height="{H}" rx="56" fill="{panel}"/>'
            f'<circle cx="{W / 2:g}" cy="{H / 2:g}" r="232" fill="{halo}"/>'
            f'<circle cx="178" cy="96" r="26" fill="{halo}" opacity="0.8"/>'
            f'<circle cx="916" cy="448" r="34" fill="{halo}" opacity="0.8"/>'
            f'<circle cx="968" cy="112" r="14" fill="{halo}" opacity="0.8"/>'
            f'{ring}{"".join(layers)}</svg>\n')


# --------------------------------------------------------------------------
# The pictures.  Each: registered name, German label for the credit line,
# topic (panel colour) and its parts, back to front.
# --------------------------------------------------------------------------
GREY, LIGHT, BLUE, LBLUE = '#9B9B9A', '#D0CFCE', '#61B2E4', '#92D3F5'
RED, LRED, YELLOW, ORANGE = '#D22F27', '#EA5A47', '#FCEA2B', '#F4AA41'
WHITE = '#FFFFFF'
BASIN = 'M220-370H740V-180H220Z'     # inside of the faucet glyph's basin
COPPER = {'#9b9b9a': '#E27022', '#d0cfce': '#F4AA41'}

PICTURES = [
    # ---- tips --------------------------------------------------------------
    ('Abfluss', 'Abfluss', 'bad', [
        E('1FAA0', 500, 275, 420), E('1F4A7', 770, 330, 170)]),
    ('Badewanne', 'Badewanne', 'bad', [
        E('1F6C1', 540, 285, 440), E('1FAE7', 720, 150, 170)]),
    ('Besen', 'Besen', 'fenster', [
        E('1F9F9', 520, 275, 430), E('2728', 760, 170, 170)]),
    ('Brettchen', 'Holzbrettchen', 'kueche', [
        D(shape_board, 'Brettchen', 540, 280, 460), E('1F52A', 510, 265, 300, rot=-18)]),
    ('Buegeleisen', 'Bügeleisen', 'fenster', [
        G('iron', 540, 270, 480, LBLUE, fills={0: WHITE})]),
    ('Couch', 'Sofa', 'moebel', [
        E('1F6CB', 540, 270, 440)]),
    ('Duschkabine', 'Duschkabine', 'bad', [
        D(shape_cabin, 'Duschkabine', 540, 272, 440), E('1F6BF', 510, 230, 200)]),
    ('Duschkopf', 'Duschkopf', 'bad', [
        E('1F6BF', 540, 270, 440)]),
    ('Duschvorhang', 'Duschvorhang', 'bad', [
        D(shape_curtain, 'Duschvorhang', 500, 275, 420), E('1F6BF', 730, 210, 200)]),
    ('Fensterputzen', 'Fensterputzen', 'fenster', [
        E('1FA9F', 510, 270, 420), E('1F9FD', 640, 340, 210, rot=-12),
        E('2728', 770, 150, 160)]),
    ('Fensterrahmen', 'Fensterrahmen', 'fenster', [
        E('1FA9F', 540, 270, 440)]),
    ('Fleischwolf', 'Fleischwolf', 'kueche', [
        D(shape_grinder, 'Fleischwolf', 520, 270, 440), E('1F969', 760, 380, 170)]),
    ('Fliesen', 'Fliesen', 'bad', [
        D(shape_tiles, 'Fliesen', 510, 270, 420), E('1F9FD', 720, 360, 200, rot=-10),
        E('1FAE7', 760, 170, 150)]),
    ('Geschirrspueler', 'Geschirrspüler', 'kueche', [
        G('dishwasher_gen', 520, 270, 480, LBLUE, fills={5: WHITE, 3: LBLUE}),
        E('1FAE7', 760, 170, 170)]),
    ('Glaeser', 'Gläser', 'kueche', [
        E('1F942', 530, 275, 430), E('2728', 770, 160, 160)]),
    ('Glastisch', 'Glastisch', 'moebel', [
        G('table_bar', 530, 270, 480, '#ECE3F5', fills={1: LBLUE}), E('2728', 800, 160, 160)]),
    ('Grill', 'Grill', 'kueche', [
        G('outdoor_grill', 520, 270, 480, ORANGE, fills={2: '#3F3F3F', 1: GREY}),
        E('1F525', 800, 360, 170)]),
    ('Heller_Teppich', 'Heller Teppich', 'boden', [
        D(shape_rug, 'Teppich', 530, 280, 470), E('2728', 770, 160, 160)]),
    ('Holz', 'Holz', 'moebel', [
        D(shape_dresser, 'Kommode', 530, 275, 440), E('2728', 770, 160, 160)]),
    ('Kaffeekanne', 'Kaffeekanne', 'kueche', [
        D(shape_glass_jug, 'Glaskanne', 530, 275, 440), E('2728', 770, 160, 160)]),
    ('Kaffeemaschine', 'Kaffeemaschine', 'kueche', [
        E('E155', 540, 270, 440)]),
    ('Karaffen', 'Karaffen und Flaschen', 'kueche', [
        E('E0CB', 480, 270, 420), E('2728', 680, 200, 160)]),
    ('Klobuerste', 'Klobürste', 'bad', [
        E('1F6BD', 430, 280, 400), D(shape_toilet_brush, 'Klobürste', 680, 290, 340)]),
    ('Kochloeffel', 'Kochlöffel', 'kueche', [
        E('1F944', 540, 270, 540, rot=30, recolour={'#d0cfce': '#DEBB90'})]),
    ('Kuehlschrank', 'Kühlschrank', 'kueche', [
        G('kitchen', 540, 270, 480, LBLUE, fills={4: WHITE, 3: WHITE})]),
    ('Kunststoff', 'Kunststoff', 'kueche', [
        E('E0CC', 430, 270, 400), E('1F371', 660, 320, 300)]),
    ('Kupferbecher', 'Kupfer und Messing', 'kueche', [
        E('E153', 530, 275, 430, recolour=COPPER), E('2728', 760, 160, 160)]),
    ('Leder', 'Leder', 'moebel', [
        E('E141', 540, 270, 440, recolour={'#61b2e4': '#A57939'})]),
    ('Mikrowelle', 'Mikrowelle', 'kueche', [
        G('microwave_gen', 540, 270, 480, LBLUE, fills={1: LIGHT, 4: YELLOW})]),
    ('Mixer', 'Mixer', 'kueche', [
        G('blender', 540, 270, 480, ORANGE, fills={3: LBLUE, 4: LRED})]),
    ('Muelleimer', 'Mülleimer', 'kueche', [
        E('1F5D1', 540, 270, 440)]),
    ('Parkett', 'Parkett', 'boden', [
        D(shape_parquet, 'Parkett', 530, 275, 460), E('2728', 770, 160, 160)]),
    ('Pfanne', 'Pfanne', 'kueche', [          # dark like cast iron: the pan and cast-iron tips share it
        E('1F373', 540, 270, 440, recolour={'#d0cfce': '#5F5F5F', '#9b9b9a': '#3F3F3F'})]),
    ('Rattanmoebel', 'Rattanmöbel', 'moebel', [
        E('1F9FA', 540, 270, 440)]),
    ('Scherben', 'Scherben', 'kueche', [
        E('1F4A5', 540, 230, 230), D(shape_shards, 'Scherben', 540, 280, 460)]),
    ('Sieb', 'Sieb', 'kueche', [
        D(shape_sieve, 'Sieb', 540, 250, 420), E('1F4A6', 520, 420, 150)]),
    ('Silberbesteck', 'Silberbesteck', 'kueche', [
        E('1F374', 520, 275, 430), E('2728', 740, 170, 160)]),
    ('Spiegel', 'Spiegel', 'bad', [
        E('1FA9E', 540, 270, 440)]),
    ('Spray', 'Sprühflasche', 'fenster', [
        E('E0B1', 540, 270, 440)]),
    ('Staubsauger', 'Staubsauger', 'boden', [
        G('vacuum', 540, 270, 480, ORANGE, fills={1: GREY})]),
    ('Steinplatten', 'Steinplatten', 'boden', [
        D(shape_slabs, 'Steinplatten', 530, 275, 450), E('1F331', 600, 285, 200)]),
    ('Tastatur', 'Tastatur', 'moebel', [
        E('2328', 540, 270, 460)]),
    ('Teppichflecken', 'Teppichflecken', 'boden', [
        D(shape_rug, 'Teppich mit Fleck', 500, 285, 460, stain=True), E('1F377', 760, 230, 220)]),
    ('Teppichklopfer', 'Teppichklopfer', 'boden', [
        D(shape_rug, 'Teppich', 470, 300, 420), D(shape_beater, 'Teppichklopfer', 700, 250, 360, rot=20),
        E('1F4A8', 250, 190, 150, flip=True)]),
    ('Tiere', 'Tierhaare', 'moebel', [
        E('1F408', 510, 280, 430), E('1F43E', 770, 190, 160)]),
    ('Toaster', 'Toaster', 'kueche', [
        E('1F35E', 540, 210, 330), D(shape_toaster, 'Toaster', 540, 290, 420)]),
    ('Toilette', 'Toilette', 'bad', [
        E('1F6BD', 520, 275, 430), E('2728', 740, 160, 160)]),
    ('Vase', 'Vase', 'kueche', [
        E('1F490', 545, 170, 290), D(shape_glass_vase, 'Glasvase', 540, 320, 330)]),
    ('Verkalkter_Wasserhahn', 'Verkalkter Wasserhahn', 'bad', [
        G('faucet', 540, 270, 480, LBLUE, shapes=[(BASIN, WHITE)]), E('1F4A7', 630, 236, 84),
        D(shape_limescale, 'Kalkkruste', 627, 190, 100)]),
    ('Wasserhahn', 'Wasserhahn', 'bad', [
        G('faucet', 520, 270, 480, LBLUE, shapes=[(BASIN, WHITE)]), E('1F4A7', 610, 236, 84),
        E('2728', 800, 160, 160)]),
    ('Wasserkocher', 'Wasserkocher', 'kueche', [
        G('kettle', 540, 270, 480, LBLUE, fills={1: LRED})]),
    ('Zahnputzbecher', 'Zahnputzbecher', 'bad', [
        E('1FAA5', 505, 205, 300, rot=-57), E('1FAA5', 575, 205, 300, rot=-33,
                                             recolour={'#61b2e4': '#E67A94', '#92d3f5': '#FFA7C0'}),
        D(shape_cup, 'Becher', 540, 300, 400)]),
    # ---- general entries (after the tips: see PICTURE_GROUP) ---------------
    ('Vorwort', 'Startseite', 'allgemein', [
        E('1F3E0', 500, 280, 400), E('1F9F9', 720, 300, 300, rot=10), E('2728', 300, 170, 170)]),
    ('Bewertung', 'Bewertung', 'allgemein', [
        E('2B50', 330, 300, 230), E('2B50', 750, 300, 230), E('2B50', 540, 250, 320)]),
    ('LogoFendrami800', 'Fendrami-Logo', 'app', [
        D(shape_emblem, 'Abzeichen', 540, 270, 440), E('1F98A', 540, 282, 300),
        E('2728', 760, 120, 130)]),
    # ---- more apps ---------------------------------------------------------
    ('App_Fleckenfuchs', 'App Fleckenfuchs', 'app', [
        E('1F98A', 490, 270, 400), E('1F9FD', 750, 350, 240, rot=-10)]),
    ('App_Waeschewissen', 'App Wäschewissen', 'app', [
        E('E1CF', 480, 270, 400), E('1F455', 730, 320, 220)]),
    ('App_Gartenglueck', 'App Gartenglück', 'app', [
        E('1F33B', 490, 270, 400), E('E346', 730, 320, 220, rot=20)]),
    ('App_Kochfibel', 'App Kochfibel', 'app', [
        E('1F372', 470, 260, 400), E('1F4D6', 750, 350, 250)]),
    ('App_Vorratsheld', 'App Vorratsheld', 'app', [
        E('1FAD9-200D-1F7E5', 470, 270, 400), E('1F96B', 710, 310, 260)]),
    ('App_Pflanzenpuls', 'App Pflanzenpuls', 'app', [
        E('1FAB4', 490, 270, 400, drop=('#fff',)), E('1F4A7', 730, 300, 170)]),
]


# --------------------------------------------------------------------------
# Control icons: one Material Symbols glyph each, moved from the 960-unit
# grid (y from -960 to 0) onto a 24 x 24 view box and given its colour.
# --------------------------------------------------------------------------
TEAL, INACTIVE, RED_UI = '#00897B', '#6F7B7F', '#EC0000'
TABS = [('Icon_Haus', 'home'), ('Icon_CB', 'apps'), ('Icon_Wedel', 'cleaning_services'),
        ('Icon_A_Z', 'sort_by_alpha'), ('Icon_K', 'shopping_cart'), ('Icon_Stern', 'star')]
ICONS = [(n, g, INACTIVE, 1) for n, g in TABS] + [(n + '_aktiv', g, TEAL, 1) for n, g in TABS] + [
    # name, glyph, colour, scale about the centre
    ('Icon_Back', 'arrow_back_ios_new', TEAL, 1),
    ('Icon_NoAds', 'ad_off', TEAL, 1),
    ('icon_Stift', 'edit', TEAL, 1),
    ('icon_Stift_R', 'edit', RED_UI, 1),
    ('Icon_Impressum', 'info', TEAL, 1),
    ('icon_Stern_SW', 'star', INACTIVE, 1),
    ('icon_Stern_F', 'star-fill', '#C77C00', 1),
    ('Icon_Bullet', 'fiber_manual_record-fill', TEAL, 1),
    ('Icon_Bullet_klein', 'fiber_manual_record-fill', TEAL, 0.6),
    ('Icon_CB_0', 'check_box_outline_blank', TEAL, 1),
    ('Icon_CB_1', 'check_box-fill', TEAL, 1),
    ('Icon_Link', 'open_in_new', '#0678E4', 1),
    ('Icon_Minus', 'do_not_disturb_on-fill', RED_UI, 1),      # "remove_circle"
    ('Icon_Minus_W', 'do_not_disturb_on', '#C8CDD0', 1),      # "remove_circle_outline"
]


def render_icon(glyph_name, colour, scale=1.0):
    k = 24 / 960 * scale
    off = 12 * (1 - scale)
    subs = map_path(material_path(glyph_name), k, off, k, 24 * scale + off)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">'
            f'<path fill="{colour}" d="{path_d(subs, 3)}"/></svg>\n')


# --------------------------------------------------------------------------
# Launcher icon: a sponge with sparkles on a light disc inside the maker's
# teal rounded square, on a 128-unit grid with the usual margin for launcher
# icons (the square is 112 units wide).
# --------------------------------------------------------------------------
APP_ICON = [E('1F9FD', 58, 80, 84, rot=-12), E('2728', 82, 38, 42)]


def render_app_icon():
    body = ''.join(p.svg() for p in APP_ICON)
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">'
            f'<rect x="8" y="8" width="112" height="112" rx="26" fill="{TEAL}"/>'
            '<rect x="8" y="8" width="112" height="112" rx="26" fill="none" stroke="#00695C" stroke-width="2"/>'
            '<circle cx="64" cy="64" r="42" fill="#E0F2F1"/>'
            f'{body}</svg>\n')


# --------------------------------------------------------------------------
# Credit lines (German) for the registry and the in-app picture credits page
# --------------------------------------------------------------------------
def emoji_names():
    rows = (OPENMOJI / 'emoji-names.tsv').read_text(encoding='utf-8').splitlines()[1:]
    return {code: (name, author) for code, name, author in (r.split('\t') for r in rows)}


def _join(items):
    return items[0] if len(items) == 1 else ', '.join(items[:-1]) + ' und ' + items[-1]


AUTHOR_PREFIX = {'Guemil Project': 'vom'}


def credit(label, parts, names, plural=False, combined=None):
    """The German credit line of one picture (or of several, `plural`, whose
    `combined` says whether any of them puts several parts together)."""
    emojis, glyphs, drawings, changes = {}, [], [], []     # emojis: author -> names
    for p in parts:
        if isinstance(p, E):
            name, author = names[p.code]
            entry = f'„{name[0].upper() + name[1:]}“ ({p.code})'
            if entry not in emojis.setdefault(author, []):
                emojis[author].append(entry)
            if p.recolour:
                changes.append('Farben')
            if p.drop:
                changes.append('Füllflächen entfernt')
            if p.rot or p.flip:
                changes.append('gedreht' if p.rot else 'gespiegelt')
        elif isinstance(p, G):
            if f'„{p.name}“' not in glyphs:
                glyphs.append(f'„{p.name}“')
            changes += ['Strichstärke', 'Farbflächen']
        else:
            drawings.append(p.what)
    if len(parts) > 1 if combined is None else combined:
        changes.insert(0, 'zusammengestellt')
    changes.append('Hintergrund')
    changes = list(dict.fromkeys(changes))
    bits = []
    if drawings:
        drawings = list(dict.fromkeys(drawings))
        word = 'eigene Zeichnungen' if len(drawings) > 1 else 'eigene Zeichnung'
        bits.append(f'{word} ({_join(drawings)}) mit')
    if glyphs:
        bits.append(f'Material Symbols – {_join(glyphs)} von Google, Apache License 2.0'
                    + (', und' if emojis else ','))
    if emojis:
        by = [f'{_join(entries)} {AUTHOR_PREFIX.get(author, "von")} {author}'
              for author, entries in emojis.items()]
        bits.append(f'OpenMoji – {_join(by)}, CC BY-SA 4.0,')
    text = f'{label}: ' + ' '.join(bits) + f' verändert ({", ".join(changes)})'
    if glyphs and emojis:
        text += '; Bilder' if plural else '; Bild'
        text += ' unter CC BY-SA 4.0'
    return text


# Pictures that share their main source, or that are all plain Material
# Symbols glyphs, get one line on the credits page, crediting everything any
# of them uses.
SHARED_LINES = {
    ('Duschkopf', 'Duschkabine', 'Duschvorhang'): 'Duschkopf, Duschkabine und Duschvorhang',
    ('Wasserhahn', 'Verkalkter_Wasserhahn'): 'Wasserhahn und verkalkter Wasserhahn',
    ('Fensterputzen', 'Fensterrahmen'): 'Fensterputzen und Fensterrahmen',
    ('Toilette', 'Klobuerste'): 'Toilette und Klobürste',
    ('Heller_Teppich', 'Teppichflecken', 'Teppichklopfer'):
        'Heller Teppich, Teppichflecken und Teppichklopfer',
    ('Karaffen', 'Kunststoff'): 'Karaffen, Flaschen und Kunststoff',
    ('Besen', 'Vorwort'): 'Besen und Startseite',
    ('LogoFendrami800', 'App_Fleckenfuchs'): 'Fendrami-Logo und App Fleckenfuchs',
    ('Buegeleisen', 'Kuehlschrank', 'Mikrowelle', 'Mixer', 'Staubsauger', 'Wasserkocher'):
        'Bügeleisen, Kühlschrank, Mikrowelle, Mixer, Staubsauger und Wasserkocher',
}

# The rows above the picture lines.  A row that names a web address links to
# it, so each address gets a short row of its own (a link row is drawn in the
# link colour).
CREDITS_INTRO = [
    'Schrift: Roboto (Regular und Bold) von Google, © 2015 Google Inc., Apache License 2.0; '
    'für Blinkwerk haben wir nur die Schriftnamen in den Dateien geändert.',
    'Roboto bei GitHub: https://github.com/googlefonts/roboto',
    'Symbole: Die Symbole für Häkchen, Reiter und Schaltflächen stammen aus Material Symbols '
    'von Google und stehen unter der Apache License 2.0; für Blinkwerk haben wir sie auf '
    'ein kleineres Raster gesetzt und eingefärbt.',
    'Material Symbols bei GitHub: https://github.com/google/material-design-icons',
    'Bilder: Die meisten Bilder enthalten Emoji von OpenMoji, dem Open-Source-Emoji- und '
    'Icon-Projekt. Für Blinkwerk haben wir sie auf farbige Hintergründe gesetzt, teils '
    'zusammengestellt, umgefärbt oder um eigene Zeichnungen und Symbole aus Material Symbols '
    'ergänzt. Bilder mit OpenMoji-Anteil stehen – auch verändert – unter CC BY-SA 4.0, Bilder '
    'nur aus Material Symbols unter der Apache License 2.0. Welche Lizenz für ein Bild gilt, '
    'steht in seiner Zeile.',
    'OpenMoji: https://openmoji.org',
    'Lizenz CC BY-SA 4.0: https://creativecommons.org/licenses/by-sa/4.0/deed.de',
]
LICENCE_LEAD = ('Wortlaut der Apache License 2.0, unter der die Schrift, die Symbole und einige '
                'Bilder stehen:')
# The licence's terms start a new row at their heading and at these sections.
LICENCE_ROW_STARTS = ('2.', '4.', '5.', '7.', '9.')
URL = re.compile(r'https?://[^\s)]*[^\s).,;:]')


def _sort_key(label):
    return label.lower().translate(str.maketrans({'ä': 'a', 'ö': 'o', 'ü': 'u', 'ß': 'ss'}))


def credit_lines(credits, names):
    """The lines of the credits page: tips alphabetically, then the general
    entries and the apps in registry order, shared sources on one line."""
    by_name = dict(credits)
    parts_of = {name: parts for name, _, _, parts in PICTURES}
    lines, done = [], set()
    tips = [n for n, _ in credits if PICTURE_GROUP[n] == 'tip']
    tips.sort(key=lambda n: _sort_key(LABELS[n]))
    for name in tips + [n for n, _ in credits if PICTURE_GROUP[n] != 'tip']:
        if name in done:
            continue
        shared = next((k for k in SHARED_LINES if name in k), None)
        if shared:
            lines.append((shared[0], credit(SHARED_LINES[shared],
                                            [p for n in shared for p in parts_of[n]], names, plural=True,
                                            combined=any(len(parts_of[n]) > 1 for n in shared))))
            done.update(shared)
        else:
            lines.append((name, by_name[name]))
            done.add(name)
    return lines


def licence_rows(text):
    """The Apache License as rows of the credits page, word for word up to the
    end of its terms (the appendix on applying it to one's own work is not
    part of them): a lead-in, the title, then the terms in the rows that
    LICENCE_ROW_STARTS gives.  Hard line breaks inside paragraphs are joined;
    the centred title keeps its lines."""
    terms = text[:text.index('END OF TERMS AND CONDITIONS') + len('END OF TERMS AND CONDITIONS')]
    paragraphs = []
    for block in re.split(r'\n\s*\n', terms.strip('\n')):
        lines = block.splitlines()
        centred = all(len(l) - len(l.lstrip()) > 10 for l in lines)
        paragraphs.append(('\n' if centred else ' ').join(l.strip() for l in lines))
    rows = [[LICENCE_LEAD], [paragraphs[0]]]
    for para in paragraphs[1:]:
        if para.startswith('TERMS AND') or para.split(' ', 1)[0] in LICENCE_ROW_STARTS:
            rows.append([])
        rows[-1].append(para)
    return ['\n\n'.join(r) for r in rows]


def toml_str(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'


def write_registry(credits):
    out = ['# Picture registry: name -> artwork file and credit line.',
           '# Written by tools/compose-artwork.py from its picture recipes; edit those.', '']
    for name, text in credits:
        out += ['[[bild]]', f'name = {toml_str(name)}',
                f'datei = {toml_str(f"assets/pictures/{name}.svg")}',
                f'credit = {toml_str(text)}', '']
    (ROOT / 'catalogue' / 'pictures.toml').write_text('\n'.join(out), encoding='utf-8')


def write_credits_page(credits, names):
    """The in-app credits: what the font, icons and pictures are and under
    which licence, one line per picture (or group), then the Apache License
    itself (it must travel with the app; CC BY-SA asks only for its address).
    A row that names a web address links to the first one it names."""
    pictures = [text for _, text in credit_lines(credits, names)]
    licence = licence_rows(LICENCE.read_text(encoding='utf-8'))
    lines = CREDITS_INTRO + pictures + licence
    gap_at = len(CREDITS_INTRO) + len(pictures)       # one row number left out before the licence
    out = ['# The in-app picture credits.',
           '# Written by tools/compose-artwork.py together with catalogue/pictures.toml.', '',
           'ViewID = "Bildverzeichnis"', 'ViewTitel = "Bildverzeichnis"',
           'flags = ["ZurueckButton"]', '']
    number = 10
    for i, text in enumerate(lines):
        if i == gap_at:
            number += 10
        out += ['[[zeile]]', f'Zeile = "{number:03d}"', 'Typ_Text = "x"']
        if i in (len(CREDITS_INTRO), gap_at):
            out.append('Typ_Freilassen = "1"')
        url = URL.search(text)
        if url:
            out += ['Typ_Ext_Link = "x"', f'Zusatz_Inhalt = {toml_str(url.group(0))}']
        out += [f'Inhalt = {toml_str(text)}', '']
        number += 10
    (ROOT / 'catalogue' / 'general' / 'Bildverzeichnis.toml').write_text('\n'.join(out), encoding='utf-8')
    return len(lines)

LABELS = {name: label for name, label, _, _ in PICTURES}
PICTURE_GROUP = {name: ('app' if name.startswith('App_') else
                        'general' if name in ('Vorwort', 'Bewertung', 'LogoFendrami800') else 'tip')
                 for name, _, _, _ in PICTURES}


def render_picture(topic, parts):
    defs = []
    body = []
    for p in parts:
        svg = p.svg()
        # filters are hoisted into <defs>, once per glyph
        for f in re.findall(r'<filter\b.*?</filter>', svg):
            if f not in defs:
                defs.append(f)
            svg = svg.replace(f, '')
        body.append(svg)
    return banner(topic, body, '<defs>' + ''.join(defs) + '</defs>' if defs else '')


def main(argv):
    if argv[1:] == ['--sources']:
        srcs = {p.source for _, _, _, parts in PICTURES for p in parts if p.source}
        srcs |= {f'material-symbols/{g}.svg' for _, g, _, _ in ICONS}
        srcs |= {p.source for p in APP_ICON}
        srcs = sorted(srcs)
        print('\n'.join(srcs))
        return 0
    out = ROOT / 'assets' / 'pictures'
    out.mkdir(parents=True, exist_ok=True)
    only = set(argv[1:])
    for name, label, topic, parts in PICTURES:
        if only and name not in only:
            continue
        (out / f'{name}.svg').write_text(render_picture(topic, parts), encoding='utf-8')
    names = emoji_names()
    credits = [(name, credit(label, parts, names)) for name, label, _, parts in PICTURES]
    write_registry(credits)
    rows = write_credits_page(credits, names)
    if rows != 61:
        print(f'credits page has {rows} rows, expected 61', file=sys.stderr)
        return 1
    icons = ROOT / 'assets' / 'icons'
    icons.mkdir(parents=True, exist_ok=True)
    for name, glyph_name, colour, scale in ICONS:
        (icons / f'{name}.svg').write_text(render_icon(glyph_name, colour, scale), encoding='utf-8')
    app_icon = ROOT / 'assets' / 'app-icon'
    app_icon.mkdir(parents=True, exist_ok=True)
    (app_icon / 'blinkwerk.svg').write_text(render_app_icon(), encoding='utf-8')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
