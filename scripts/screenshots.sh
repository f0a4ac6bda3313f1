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
# Narrow phones (280, 360 and 412 dp across, drawn at 2 pixels per dp) and
# the tablet, text scale 1 and 2, light and dark: a tip with its long title
# and the tab bar.
narrow() {  # name, then app options
  local name=$1; shift
  rm -f "$tmp/store.sqlite"*
  QT_QPA_PLATFORM=offscreen "$APP" --store "$tmp/store.sqlite" --settle-ms 1500 --skip-notice \
    --tab 3 --push-entry "$TIP" --screenshot "$OUT/$name.png" "$@" 2>/dev/null
}
for width in 280 360 412 tablet; do
  case $width in
    280) size=(--screen 280x600@160 --scale 2) ;;
    360) size=(--screen 360x780@160 --scale 2) ;;
    412) size=(--screen 412x915@160 --scale 2) ;;
    tablet) size=(--tablet) ;;
  esac
  for scale in 1 2; do
    narrow "width-$width-text-$scale-light" "${size[@]}" --text-scale "$scale"
    narrow "width-$width-text-$scale-dark" "${size[@]}" --text-scale "$scale" --dark
  done
done
echo "screenshots written to $OUT"
