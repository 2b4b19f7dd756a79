#!/usr/bin/env bash
# Builds the FTP reply fuzzer with clang (libFuzzer + ASan + UBSan) and runs a fixed-seed,
# fixed-count pass over a copy of its seed corpus; a crash, leak or UB report fails the script.
# Usage: scripts/fuzz.sh [runs]   (FUZZ_BUILD picks the build folder, default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-${FUZZ_RUNS:-5000}}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8

cmake -S fuzz/ftp -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/ftp/corpus/* "$corpus"/
mkdir -p "$build/artifacts"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/ftp_reply_fuzzer" -seed=1 -runs="$runs" -max_len=4096 -timeout=20 \
  -artifact_prefix="$build/artifacts/" "$corpus"
echo "fuzz: ftp_reply_fuzzer ran $runs inputs without a finding"
# The timestamp codec fuzzer has a script of its own (its own run count).
scripts/fuzz-tstamp.sh
