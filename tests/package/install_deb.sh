#!/usr/bin/env bash
# Installs the Debian package into this machine with apt-get, starts the
# installed app the way a user would (from a fresh home, outside the build
# tree, offscreen), checks where it keeps its store, and purges the package
# again, together with any dependency apt pulled in for it.
#
#   install_deb.sh DEB APP_ID
#
# Needs root or passwordless sudo; without them it reports SKIP (exit 77).
# Leaves the machine as it found it, also when a check fails: the package is
# purged on every exit. A run killed before it could clean up is recognised
# by its marker file and cleaned up by the next run.
set -uo pipefail
deb=$(realpath "$1")
app_id=$2
pkg=blinkwerk
marker=/var/tmp/blinkwerk-install-test.state

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
else
  skip "installing a package needs root or passwordless sudo; run as root (as CI does) to include this test"
fi
[ -f "$deb" ] || fail "no package at $deb"

installed() { dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null | grep -qx installed; }
installed_list() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort; }
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -y -qq -o DPkg::Lock::Timeout=300)

# Several checkouts on one machine may run this at the same time.
exec 9>/var/tmp/blinkwerk-install-test.lock 2>/dev/null || exec 9>/tmp/blinkwerk-install-test.lock
flock -w 600 9 || fail "another install test held the lock for ten minutes"

purge() {  # the package and what apt installed with it (listed in the marker)
  [ -f "$marker" ] || return 0
  "${SUDO[@]}" "${apt[@]}" purge "$pkg" >/dev/null 2>&1
  local added
  added=$(comm -13 <(sed 1d "$marker") <(installed_list) | grep -vx "$pkg")
  # shellcheck disable=SC2086
  [ -z "$added" ] || "${SUDO[@]}" "${apt[@]}" purge $added >/dev/null 2>&1
  "${SUDO[@]}" rm -f "$marker"
}

if [ -f "$marker" ]; then
  echo "install test: a previous run left the package installed; removing it first"
  purge
fi
installed "$pkg" && skip "$pkg is installed on this machine already; the test will not replace it"
[ -e /usr/bin/blinkwerk ] && skip "/usr/bin/blinkwerk exists and belongs to no test run"

work=$(mktemp -d /tmp/blinkwerk-install-test.XXXXXX)
cleanup() {
  purge
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

{ echo "$deb"; installed_list; } | "${SUDO[@]}" tee "$marker" >/dev/null
"${SUDO[@]}" "${apt[@]}" install --no-install-recommends "$deb" > "$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install $deb failed"; }
installed "$pkg" || fail "$pkg is not installed after apt-get install"

[ "$(dpkg-query -S /usr/bin/blinkwerk 2>/dev/null | cut -d: -f1)" = "$pkg" ] || fail "/usr/bin/blinkwerk is not the package's"
out=$(desktop-file-validate "/usr/share/applications/$app_id.desktop" 2>&1)
[ $? -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate on the installed entry: $out"
appstreamcli validate --explain --no-net "/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate on the installed metainfo"

# A user's first start: fresh home and XDG folders, nothing but the package.
mkdir -p "$work/home" "$work/cwd" "$work/run"
chmod 700 "$work/run"
run_app() {  # XDG data folder, then app options
  local data=$1; shift
  (cd "$work/cwd" && timeout 120 env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 \
      XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
      XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
      blinkwerk "$@")
}
run_app "$work/data" --screenshot "$work/shot.png" --skip-notice > "$work/app.log" 2>&1 ||
  { cat "$work/app.log"; fail "the installed app did not render its start screen"; }
python3 - "$work/shot.png" <<'PY' || fail "the screenshot is not a 1080x1920 PNG"
import struct, sys
head = open(sys.argv[1], 'rb').read(24)
sys.exit(0 if head[:8] == b'\x89PNG\r\n\x1a\n' and struct.unpack('>II', head[16:24]) == (1080, 1920) else 1)
PY

store="$work/data/Fendrami/Blinkwerk/blinkwerk.sqlite"
[ -f "$store" ] || { ls -laR "$work/data" "$work/home"; fail "no store at $store"; }
# --skip-notice stores that the notice was accepted: the store was written.
python3 - "$store" <<'PY' || fail "the store in the data folder holds no accepted notice"
import sqlite3, sys
db = sqlite3.connect(f'file:{sys.argv[1]}?mode=ro', uri=True)
sys.exit(0 if db.execute("SELECT 1 FROM kv WHERE key = 'startNummer'").fetchone() else 1)
PY
leftovers=$(find "$work/cwd" "$work/home" -mindepth 1)
[ -z "$leftovers" ] || fail "the app wrote outside its data folder: $leftovers"

# --store still decides where the store goes.
run_app "$work/data2" --store "$work/own.sqlite" --screenshot "$work/shot2.png" > "$work/app2.log" 2>&1 ||
  { cat "$work/app2.log"; fail "the installed app failed with --store"; }
[ -f "$work/own.sqlite" ] || fail "--store $work/own.sqlite was not used"
[ ! -e "$work/data2/Fendrami" ] || fail "with --store the app still made a store in the data folder"

# Removal leaves nothing of the package behind.
trap - EXIT
cleanup
installed "$pkg" && fail "$pkg is still installed after the purge"
for f in /usr/bin/blinkwerk "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml"; do
  [ ! -e "$f" ] || fail "$f is still there after the purge"
done
echo "install test: installed, started from a fresh home, store in the XDG data folder, purged"
