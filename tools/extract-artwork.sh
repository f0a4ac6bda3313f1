#!/bin/sh
# Re-extract the kept source artwork from the npm packages and rebuild the
# pictures and icons from it.
#
#   tools/extract-artwork.sh [NODE_MODULES]
#
# NODE_MODULES is a folder that already holds openmoji and
# @material-symbols/svg-400 in the versions below; without it the packages
# are installed with npm into a temporary folder (never into the repository).
# Only the files the recipes in tools/compose-artwork.py name are copied, so
# assets/source/ always matches what the pictures and icons are made from.
set -eu

OPENMOJI_VERSION=17.0.0
MATERIAL_VERSION=0.48.2

here=$(cd "$(dirname "$0")/.." && pwd)
src="$here/assets/source"

if [ $# -ge 1 ]; then
    modules=$1
else
    tmp=$(mktemp -d /tmp/blinkwerk-artwork.XXXXXX)
    trap 'rm -rf "$tmp"' EXIT
    (cd "$tmp" && npm install --silent --no-audit --no-fund --no-save --ignore-scripts \
        "openmoji@$OPENMOJI_VERSION" "@material-symbols/svg-400@$MATERIAL_VERSION" >/dev/null)
    modules="$tmp/node_modules"
fi
om="$modules/openmoji"
ms="$modules/@material-symbols/svg-400"

version() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["version"])' "$1/package.json"; }
[ "$(version "$om")" = "$OPENMOJI_VERSION" ] || { echo "openmoji is not $OPENMOJI_VERSION" >&2; exit 1; }
[ "$(version "$ms")" = "$MATERIAL_VERSION" ] || { echo "@material-symbols/svg-400 is not $MATERIAL_VERSION" >&2; exit 1; }

rm -rf "$src/openmoji" "$src/material-symbols"
mkdir -p "$src/openmoji" "$src/material-symbols"

python3 "$here/tools/compose-artwork.py" --sources | while read -r f; do
    case "$f" in
        openmoji/*)         cp "$om/color/svg/${f#openmoji/}" "$src/$f" ;;
        material-symbols/*) cp "$ms/rounded/${f#material-symbols/}" "$src/$f" ;;
        *) echo "unknown source $f" >&2; exit 1 ;;
    esac
done

cp "$om/LICENSE.txt" "$src/openmoji/LICENSE.txt"
cp "$ms/LICENSE" "$src/material-symbols/LICENSE"

# Names and designers of the chosen emoji, for the credit lines.
python3 - "$om/data/openmoji.json" "$src/openmoji" <<'EOF'
import json, sys
from pathlib import Path
data = {e["hexcode"]: e for e in json.load(open(sys.argv[1], encoding="utf-8"))}
folder = Path(sys.argv[2])
rows = ["hexcode\tannotation\tauthor"]
for svg in sorted(folder.glob("*.svg")):
    e = data[svg.stem]
    rows.append(f'{e["hexcode"]}\t{e["annotation"]}\t{e["openmoji_author"]}')
(folder / "emoji-names.tsv").write_text("\n".join(rows) + "\n", encoding="utf-8")
EOF

python3 "$here/tools/compose-artwork.py"
