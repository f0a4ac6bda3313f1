#!/usr/bin/env bash
# Configures and builds Blinkwerk into build/ (Release). Extra arguments go
# to cmake's configure step, e.g. -DBLINKWERK_EDITION=FULL.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
PY_ARGS=()
# The Debian interpreter carries python3-fonttools; prefer it over any other on PATH.
if [ -x /usr/bin/python3 ]; then PY_ARGS=(-DPython3_EXECUTABLE=/usr/bin/python3); fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "${PY_ARGS[@]}" "$@" >/dev/null
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}"
