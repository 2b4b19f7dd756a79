#!/usr/bin/env bash
# Builds the grid's test binary (fw_db_grid_tests) and what it links with ThreadSanitizer in a
# build directory of its own, and runs it under the offscreen platform; with no gtest arguments it
# then runs the host's drawing and image tests too (contexts and images shared between threads).
#   scripts/tsan.sh [build-dir] [gtest arguments...]
# EXTRA_CXXFLAGS adds compiler flags (e.g. -Wno-error=... while a neighbour's file is unfinished).
# Qt itself is not instrumented: its own locks are invisible to the sanitizer, so tests/tsan.supp
# names the Qt-internal reports to ignore; everything of ours is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tsan}
shift || true
jobs=${JOBS:-8}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_BUILD_APPS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer ${EXTRA_CXXFLAGS:-}" \
  -DCMAKE_C_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j "$jobs" --target fw_db_grid_tests fw_host_tests

export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp ${TSAN_OPTIONS:-}"
"$build"/tests/db/fw_db_grid_tests "$@"
if [ $# -eq 0 ]; then
  "$build"/tests/host/fw_host_tests --gtest_filter='Graphics*:Image*'
fi
