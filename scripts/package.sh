#!/usr/bin/env bash
# Installs what is missing, builds the app and makes its Debian package
# build-package/blinkwerk_<version>_<arch>.deb (edition "AD" unless told
# otherwise). Extra arguments go to cmake's configure step, e.g.
# -DBLINKWERK_EDITION=FULL. BUILD_DIR chooses another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export BUILD_DIR=${BUILD_DIR:-build-package}
./scripts/build.sh -DBLINKWERK_TESTS=OFF -DBLINKWERK_BENCH=OFF "$@"
out=$(cd "$BUILD_DIR" && pwd)
rm -f "$out"/blinkwerk_*.deb
cpack --config "$out/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/blinkwerk_*.deb)
echo "package: $deb"
echo "install: sudo apt-get install $deb"
