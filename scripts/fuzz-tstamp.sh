#!/usr/bin/env bash
# Builds the timestamp codec fuzzer with clang (libFuzzer + ASan + UBSan) and runs a fixed-seed,
# fixed-count pass over a copy of its seed corpus; a crash, leak, UB report or a disagreement
# with the plain transcription of the pattern language fails the script.
# Usage: scripts/fuzz-tstamp.sh [runs]   (FUZZ_TSTAMP_BUILD picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-${FUZZ_TSTAMP_RUNS:-100000}}
build=${FUZZ_TSTAMP_BUILD:-build-fuzz-tstamp}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8

cmake -S fuzz/tstamp -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/tstamp/corpus/* "$corpus"/
mkdir -p "$build/artifacts"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/tstamp_codec_fuzzer" -seed=1 -runs="$runs" -max_len=512 -timeout=20 \
  -artifact_prefix="$build/artifacts/" "$corpus"
echo "fuzz: tstamp_codec_fuzzer ran $runs inputs without a finding"
