#!/usr/bin/env python3
"""Copies a TrueType font and gives it a new family name.

The app's style sheet refers to its two Roboto faces by the family names
"RobotoRegular" and "RobotoBold"; this rewrites the name table of Debian's
Roboto files accordingly (family, full name, PostScript name, typographic
family) so the names are real font families, not aliases.

usage: rename-font.py SOURCE.ttf FAMILY OUTPUT.ttf
"""
import sys

from fontTools.ttLib import TTFont


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    source, family, output = sys.argv[1:]
    font = TTFont(source)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (16, 17):  # typographic family/subfamily: drop, the new family stands alone
            names.removeNames(nameID=record.nameID)
    for record in names.names:
        if record.nameID == 1:
            record.string = family
        elif record.nameID == 2:
            record.string = "Regular"
        elif record.nameID == 4:
            record.string = family
        elif record.nameID == 6:
            record.string = family
    # Both faces stand as the regular style of their own family.
    font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~0b1100001) | 0b1000000
    font["head"].macStyle = 0
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
