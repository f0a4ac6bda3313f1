#!/usr/bin/env bash
# Installs what is missing, builds the app and makes its Debian package
# build-package/blinkwerk_<version>_<arch>.deb (edition "AD" unless told
# otherwise). Extra arguments go to cmake's configure step, e.g.
# -DBLINKWERK_EDITION=FULL. BUILD_DIR chooses another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export BUILD_DIR=${BUILD_DIR:-build-package}
# Debian's hardening flags (stack protector, fortified libc calls, read-only
# relocations, immediate binding), without its -g and -O2: the release build
# keeps its own optimisation, and the package is stripped anyway.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1" | tr ' ' '\n' | grep -vx -e -g -e -O2 | paste -sd ' '; }
./scripts/build.sh -DBLINKWERK_TESTS=OFF -DBLINKWERK_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" "$@"
out=$(cd "$BUILD_DIR" && pwd)
rm -f "$out"/blinkwerk_*.deb
cpack --config "$out/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/blinkwerk_*.deb)
echo "package: $deb"
echo "install: sudo apt-get install $deb"
