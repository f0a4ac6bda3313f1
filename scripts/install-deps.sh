#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run, package and test
# Blinkwerk.
# Only packages that are missing are installed; runs non-interactively and
# uses sudo when not root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-qpa-plugins libgl-dev
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qttest
  libsqlite3-dev libstemmer-dev libical-dev libgtest-dev libgmock-dev libbenchmark-dev
  libhyphen-dev hyphen-de
  fonts-roboto-unhinted librsvg2-bin pngquant python3 python3-fonttools
  dpkg-dev file desktop-file-utils appstream lintian
  dbus-daemon dbus-bin
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
