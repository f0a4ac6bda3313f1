#!/usr/bin/env bash
# Renders the README's pictures with the screenshot command of the current
# build: all six tabs and a tip, on a phone and on a tablet; a few of them
# dark and with large text.
set -euo pipefail
cd "$(dirname "$0")/.."
APP=${APP:-build/src/app/blinkwerk}
OUT=${OUT:-docs/screens}
TIP=${TIP:-Kaffeemaschine entkalken}
mkdir -p "$OUT"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for device in phone tablet; do
  extra=()
  [ "$device" = tablet ] && extra=(--tablet)
  shot() {  # name, then app options
    local name=$1; shift
    rm -f "$tmp/store.sqlite"*
    QT_QPA_PLATFORM=offscreen "$APP" --store "$tmp/store.sqlite" --settle-ms 1500 \
      "${extra[@]}" --screenshot "$OUT/$device-$name.png" "$@" 2>/dev/null
  }
  shot notice  # a fresh install: the notice over the start page
  shot tab1-start --tab 1 --skip-notice
  shot tab2-overview --tab 2 --skip-notice
  shot tab3-all-tips --tab 3 --skip-notice
  shot tab4-shopping-list --tab 4 --skip-notice
  shot tab5-favourites --tab 5 --skip-notice
  shot tab6-apps --tab 6 --skip-notice
  shot tip --skip-notice --tab 3 --push-entry "$TIP"
  shot kitchen --skip-notice --tab 2 --push-group Kueche
  shot imprint --skip-notice --tab 1 --push-entry Impressum
  shot credits --skip-notice --tab 1 --push-entry Bildverzeichnis
  shot rating --skip-notice --tab 1 --push-entry BewertungsView
  # The dark palette and large text (the start options that stand in for
  # the system's settings).
  shot dark-tab3-all-tips --skip-notice --tab 3 --dark
  shot dark-tip --skip-notice --tab 3 --push-entry "$TIP" --dark
  shot dark-imprint --skip-notice --tab 1 --push-entry Impressum --dark
  shot large-text-tab3-all-tips --skip-notice --tab 3 --text-scale 2
  shot large-text-tip --skip-notice --tab 3 --push-entry "$TIP" --text-scale 2
  shot large-text-imprint --skip-notice --tab 1 --push-entry Impressum --text-scale 2
done
echo "screenshots written to $OUT"
