#!/usr/bin/env bash
# Builds the unit and UI tests with AddressSanitizer and UndefinedBehavior-
# Sanitizer into build-asan/ and runs them; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
PY_ARGS=()
if [ -x /usr/bin/python3 ]; then PY_ARGS=(-DPython3_EXECUTABLE=/usr/bin/python3); fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${PY_ARGS[@]}" \
  -DBLINKWERK_TESTS=ON -DBLINKWERK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$FLAGS" >/dev/null
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target blinkwerk_unit_tests blinkwerk_ui_tests

# Leaks are not checked: Qt, fontconfig and Mesa keep their singletons to the
# end of the process by design. Every other report ends the run with an error.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
export QT_QPA_PLATFORM=offscreen
status=0
for t in "$BUILD_DIR/tests/blinkwerk_unit_tests" "$BUILD_DIR/tests/ui/blinkwerk_ui_tests"; do
  echo "== $t (address and undefined-behaviour sanitizers)"
  "$t" --gtest_brief=1 || status=$?
  if [ "$status" -ne 0 ]; then echo "sanitized run of $t failed ($status)" >&2; exit "$status"; fi
done
echo "sanitized tests: clean"
