#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the API reference with Doxygen into BUILD/docs/html: the installed headers only (the
# patterns of cmake/private-headers.txt are left out), seen under the paths a user includes
# (<formwork/db/awt/Grid.h>), with docs/tutorial.md as the front page. Fails when Doxygen finds
# a public class, struct or union without documentation, listing them; other warnings are
# counted and kept in BUILD/docs/warnings.log.
# Doxygen reads /// comments: scripts/doc-comments.py turns the headers' // ones into those.
# Usage: scripts/docs.sh [BUILD]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-build}")
out=$build/docs
command -v doxygen >/dev/null || { echo "doxygen is missing: run scripts/bootstrap.sh" >&2; exit 1; }

# The headers under the prefix they install with.
rm -rf "$out/include" && mkdir -p "$out/include"
ln -s "$root/src" "$out/include/formwork"

excludes=()
while read -r pattern; do
  [[ -z $pattern || $pattern == \#* ]] && continue
  excludes+=("$out/include/formwork/$pattern")
done <"$root/cmake/private-headers.txt"

# The layers' export macros (FORMWORK_RT_EXPORT ...) mark declarations for shared builds only:
# expanded to nothing, so the reference shows the plain declarations.
exports=$(awk '!/^#/ && NF >= 3 && $2 != "-" { sub(/^fw_/, "", $1); printf "FORMWORK_%s_EXPORT= ", toupper($1) }' \
  "$root/cmake/layers.txt")

log=$out/warnings.log
{
  cat "$root/docs/Doxyfile"
  echo "PROJECT_NUMBER = $(sed -n 's/^project(Formwork VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
  echo "INPUT = \"$out/include\" \"$root/docs/tutorial.md\" \"$root/docs/namespaces.dox\""
  echo "USE_MDFILE_AS_MAINPAGE = \"$root/docs/tutorial.md\""
  echo "IMAGE_PATH = \"$root/docs\""
  echo "STRIP_FROM_PATH = \"$out/include\" \"$root\""
  echo "STRIP_FROM_INC_PATH = \"$out/include\""
  echo "EXCLUDE_PATTERNS = ${excludes[*]}"
  echo "MACRO_EXPANSION = YES"
  echo "EXPAND_ONLY_PREDEF = YES"
  echo "PREDEFINED = $exports"
  echo "OUTPUT_DIRECTORY = \"$out\""
  echo "WARN_LOGFILE = \"$log\""
} | (cd "$out" && doxygen -)

undocumented=$(grep -E ': warning: Compound .* is not documented' "$log" || true)
echo "API reference: $out/html/index.html ($(wc -l <"$log") warnings in $log)"
if [[ -n $undocumented ]]; then
  echo "$undocumented"
  echo "$(grep -c . <<<"$undocumented") public class(es) without documentation" >&2
  exit 1
fi
