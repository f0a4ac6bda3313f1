#!/usr/bin/env bash
# Runs the benchmarks on both renderers a user meets: Qt Quick's software
# renderer on the offscreen platform, then OpenGL (Mesa's llvmpipe) on xcb
# under Xvfb with Qt's default (threaded) render loop. The benchmark binary
# pins itself to the machine's last four cores (BLINKWERK_BENCH_CORES to
# choose). Arguments go to both runs, e.g.
#   scripts/bench.sh --benchmark_filter='Launch_WholeProcess|Screens_' --benchmark_repetitions=5
# Build first with -DBLINKWERK_BENCH=ON; BUILD_DIR chooses the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH=${BUILD_DIR:-build}/bench/blinkwerk_bench
[ -x "$BENCH" ] || { echo "bench.sh: no $BENCH (build with -DBLINKWERK_BENCH=ON)" >&2; exit 2; }
echo "== offscreen platform, software renderer"
QT_QPA_PLATFORM=offscreen "$BENCH" "$@"
echo "== xcb under Xvfb, OpenGL"
# A screen larger than the phone's 1080x1920 window, so that nothing shrinks it.
xvfb-run -a -s "-screen 0 1920x2048x24" env QT_QPA_PLATFORM=xcb "$BENCH" "$@"
