#!/usr/bin/env bash
# Runs every benchmark built under bench/ and prints its figures beside its peer's.
set -euo pipefail
build=${1:-build}
found=0
for b in "$build"/bench/*/bench_* "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b"
done
[ $found -eq 1 ] || echo "no benchmarks built yet"
