#!/usr/bin/env bash
# Installs what is missing, builds everything (all three editions) and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh -DBLINKWERK_TESTS=ON -DBLINKWERK_BENCH=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 600
