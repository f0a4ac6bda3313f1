#!/usr/bin/env bash
# Installs what is missing, builds everything (all three editions) and runs
# every test; then the unit and UI tests once more, built with the address
# and undefined-behaviour sanitizers (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh -DBLINKWERK_TESTS=ON -DBLINKWERK_BENCH=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 600
cd ..
./scripts/sanitize.sh
