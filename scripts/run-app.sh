#!/usr/bin/env bash
# Installs what is missing, builds and starts Blinkwerk. Arguments go to the
# app (see `build/src/app/blinkwerk --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh -DBLINKWERK_TESTS=OFF -DBLINKWERK_BENCH=OFF
APP=build/src/app/blinkwerk
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run-app: no display found — starting on Qt's offscreen platform instead."
  echo "run-app: the start screen is rendered to build/start-screen.png; the app then exits."
  exec env QT_QPA_PLATFORM=offscreen "$APP" --screenshot build/start-screen.png "$@"
fi
exec "$APP" "$@"
