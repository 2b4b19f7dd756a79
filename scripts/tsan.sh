#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library and its tests with ThreadSanitizer in a build directory of its own and runs
# every test under the offscreen platform (the PostgreSQL ones start their own cluster as usual).
#   scripts/tsan.sh [build-dir]                        every test
#   scripts/tsan.sh [build-dir] gtest-arguments...     only the grid's binary (fw_db_grid_tests)
# EXTRA_CXXFLAGS adds compiler flags (e.g. -Wno-error=... while a neighbour's file is unfinished).
# Qt itself is not instrumented: its own locks are invisible to the sanitizer, so tests/tsan.supp
# names the Qt-internal reports to ignore; everything of ours is checked. Calls posted to the
# event thread are handed over under a lock of ours, so they need no exception.
#
# Left out: the tests that count the process's threads at exit (the sanitizer runs one of its
# own), and the scroller geometry tests, whose test subclass is destroyed while the shared
# notifier may still be delivering to the scroller part (a test-only shape: the library's
# scrollers are never subclassed).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tsan}
shift || true
jobs=${JOBS:-8}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_BUILD_APPS=OFF \
  -DFW_WERROR="${FW_WERROR:-ON}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer ${EXTRA_CXXFLAGS:-}" \
  -DCMAKE_C_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null

export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp ${TSAN_OPTIONS:-}"
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target fw_db_grid_tests
  exec "$build"/tests/db/fw_db_grid_tests "$@"
fi
cmake --build "$build" -j "$jobs"
cd "$build"
ctest -j "$jobs" --timeout 900 --output-on-failure \
  -E '^(ServiceThreads\.|Scroller\.(SliderPosition|DrawingStaysInside))'
