#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (libFuzzer + ASan + UBSan) and runs each for a fixed seed and
# run count over a copy of its seed corpus; a crash, leak or UB report fails the script (the
# timestamp codec's target also fails on a disagreement with the plain transcription of the
# pattern language).
# Usage: scripts/fuzz.sh [ftp|tstamp ...]   (all of them by default)
#   FUZZ_RUNS: the FTP reply fuzzer's run count (5000); FUZZ_TSTAMP_RUNS: the codec's (100000);
#   FUZZ_BUILD: the build folder (build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

# run_fuzzer FOLDER BINARY RUNS MAX_LEN
run_fuzzer() {
  local folder=$1 binary=$2 runs=$3 max_len=$4 corpus
  corpus=$(mktemp -d)
  cp "fuzz/$folder/corpus/"* "$corpus"/
  mkdir -p "$build/artifacts"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/$binary" -seed=1 -runs="$runs" -max_len="$max_len" -timeout=20 \
    -artifact_prefix="$build/artifacts/" "$corpus" || { rm -rf "$corpus"; return 1; }
  rm -rf "$corpus"
  echo "fuzz: $binary ran $runs inputs without a finding"
}

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(ftp tstamp)
for target in "${targets[@]}"; do
  case $target in
    ftp) run_fuzzer ftp ftp_reply_fuzzer "${FUZZ_RUNS:-5000}" 4096 ;;
    tstamp) run_fuzzer tstamp tstamp_codec_fuzzer "${FUZZ_TSTAMP_RUNS:-100000}" 512 ;;
    *) echo "fuzz: no target named $target (ftp, tstamp)" >&2; exit 2 ;;
  esac
done
