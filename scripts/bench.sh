#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks, runs each one and prints one table of every figure beside its peer's,
# also written to out/bench.md. The line format the benchmarks print is in bench/README.md.
#
#   scripts/bench.sh [BUILD_DIR] [NAME[=ARGS] ...]
#
# NAME picks benchmarks by folder (sql_scan, table_model ...); =ARGS hands them arguments, for a
# quick run with reduced sizes: scripts/bench.sh build table_model=20000 sql_scan=1.
# FW_BENCH_TIMEOUT (seconds, default 3600) stops a benchmark that runs too long.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build}
shift || true
timeout_s=${FW_BENCH_TIMEOUT:-3600}
tab=$'\t'

declare -A wanted=()
declare -a names=()
for arg in "$@"; do
  name=${arg%%=*}
  args=""
  [ "$name" = "$arg" ] || args=${arg#*=}
  wanted[$name]=$args
  names+=("$name")
done

# Configure with the benchmarks on when the build folder does not have them yet, then build only
# the benchmark targets (and what they link). A benchmark that does not build keeps none of the
# others from running: it is listed as not built.
if [ ! -f "$build/build.ninja" ] || ! grep -q '^FW_BUILD_BENCH:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja -DFW_BUILD_BENCH=ON >/dev/null
fi
mapfile -t all < <(cmake --build "$build" --target help |
  sed -n 's/^\(bench_[A-Za-z0-9_]*\): .*/\1/p' | sort -u)

# The benchmarks to run: every folder under bench/, or the ones named, in the order named.
if [ ${#names[@]} -eq 0 ]; then
  for dir in "$root"/bench/*/; do
    name=$(basename "$dir")
    [ -f "$dir/CMakeLists.txt" ] && [ "$name" != common ] && names+=("$name")
  done
fi
for name in "${names[@]}"; do
  [ -d "$root/bench/$name" ] || { echo "bench: no benchmark folder bench/$name"; exit 2; }
done

# Each target's folder, from where its binary is built; only the chosen folders' targets build.
declare -A folder_of=() unbuilt=()
declare -a targets=()
for t in "${all[@]}"; do
  folder_of[$t]=$(sed -n "s|^build bench/\([^/]*\)/$t: .*|\1|p" "$build/build.ninja" | head -n 1)
  for name in "${names[@]}"; do
    [ "${folder_of[$t]}" = "$name" ] && targets+=("$t")
  done
done
# One build per target, so a benchmark that does not build is told apart from the others.
for t in "${targets[@]}"; do
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "$t" || unbuilt[$t]=1
done

rows=$(mktemp)
log=$(mktemp)
trap 'rm -f "$rows" "$log"' EXIT
failed=0
note() { printf '%s\t(%s)\t-\t-\t-\t-\t-\t-\t-\t-\n' "$1" "$2" >>"$rows"; }

for name in "${names[@]}"; do
  mine=()
  for t in "${targets[@]}"; do
    [ "${folder_of[$t]}" = "$name" ] && mine+=("$t")
  done
  if [ ${#mine[@]} -eq 0 ]; then
    note "$name" "no benchmark binary yet"
    continue
  fi
  for t in "${mine[@]}"; do
    if [ -n "${unbuilt[$t]:-}" ]; then
      failed=1
      note "$name" "$t did not build"
      continue
    fi
    read -r -a args <<<"${wanted[$name]:-}"
    echo "== $name: $t ${args[*]:-}"
    # Line-buffered, so progress shows as it happens and no figure is lost if a benchmark dies.
    set +e
    (cd "$root" && timeout "$timeout_s" stdbuf -oL "$build/bench/$name/$t" "${args[@]}") 2>&1 |
      tee "$log" | grep --line-buffered -v -E "^BENCH(-SKIP)?${tab}"
    rc=${PIPESTATUS[0]}
    set -e
    grep "^BENCH${tab}" "$log" | sed "s/^BENCH${tab}/${name}${tab}/" >>"$rows" || true
    skip=$(sed -n "s/^BENCH-SKIP${tab}//p" "$log" | head -n 1)
    if [ "$rc" -eq 124 ]; then
      failed=1
      note "$name" "timed out after $timeout_s s"
    elif [ "$rc" -ne 0 ]; then
      failed=1
      note "$name" "failed, exit $rc"
    elif [ -n "$skip" ]; then
      note "$name" "skipped: $skip"
    elif ! grep -q "^BENCH${tab}" "$log"; then
      note "$name" "no figures"
    fi
  done
done

# One markdown table, its columns padded so it reads in a terminal as well.
table=$(awk -F'\t' '
  function cell(v, u) { return v == "-" ? "-" : (u == "-" ? v : v " " u) }
  {
    for (f = 1; f <= NF; f++) gsub(/\|/, "\\|", $f)
    n++
    c[n,1] = $1; c[n,2] = $2; c[n,3] = cell($3, $4)
    c[n,4] = ($5 == "-") ? "-" : $5 " " cell($6, $7)
    c[n,5] = ($8 == "-") ? "-" : $8 "x"
    c[n,6] = $9; c[n,7] = $10
    if ($10 == "yes") met++
    if ($10 == "no") missed++
  }
  END {
    split("Bench|Figure|Formwork|Peer|Ratio|Goal|Met", h, "|")
    for (j = 1; j <= 7; j++) { w[j] = length(h[j]); c[0,j] = h[j] }
    for (i = 1; i <= n; i++)
      for (j = 1; j <= 7; j++) if (length(c[i,j]) > w[j]) w[j] = length(c[i,j])
    for (i = 0; i <= n; i++) {
      line = "|"
      for (j = 1; j <= 7; j++) line = line " " sprintf("%-" w[j] "s", c[i,j]) " |"
      print line
      if (i == 0) {
        line = "|"
        for (j = 1; j <= 7; j++) {
          d = ""
          for (k = 0; k < w[j]; k++) d = d "-"
          line = line " " d " |"
        }
        print line
      }
    }
    printf "\nRatio = Formwork / peer. %d goals met, %d not met.\n", met, missed
  }' "$rows")

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
mkdir -p "$root/out"
{
  echo "# Benchmarks"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs ($cpu): \`scripts/bench.sh${*:+ $*}\`"
  echo
  echo "$table"
} >"$root/out/bench.md"
echo
echo "$table"
echo
echo "bench: table written to out/bench.md"
exit $failed
