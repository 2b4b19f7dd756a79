#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs Formwork into a throwaway prefix and builds examples/ against that prefix alone, as an
# application would; then runs each example offscreen to its screenshot and checks that its
# toolbar captions come in French under --locale fr_FR (the texts' registration travels with the
# installed targets). Once per build kind:
#   static   GCC, static libraries; grid-sqlite also built through pkg-config (formwork.pc), and
#            the PostgreSQL example run against a throwaway cluster on loopback
#   shared   Clang, BUILD_SHARED_LIBS=ON; what the installed libraries export is checked
#            (cmake/check_exports.py)
#   nopg     GCC, FW_WITH_POSTGRESQL=OFF (no libpq; the driver test checks the clear failure)
# All Release with FW_WERROR=ON, library only (no tests or apps), through ccache when there is one.
# Usage: scripts/install-test.sh [static|shared|nopg ...]   (all of them by default)
#   INSTALL_TEST_DIR: the work folder (build-install-test); JOBS: parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
work=${INSTALL_TEST_DIR:-$src/build-install-test}
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
mkdir -p "$work/xdg" && chmod 700 "$work/xdg"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/xdg}
# The build folders sit below the sources, so ccache shares objects between them.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$src} CCACHE_NOHASHDIR=1
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(static shared nopg)

fail() {
  echo "install-test: $*" >&2
  exit 1
}

# check_png FILE: a PNG of a real frame, not an empty image.
check_png() {
  [ -f "$1" ] || fail "no screenshot $1"
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$1 is no PNG"
  [ "$(stat -c %s "$1")" -gt 2000 ] || fail "$1 is too small to show a frame"
}

# run_postgres_example EXE RUN_DIR: the PostgreSQL example against a throwaway cluster on
# loopback (trust authentication, a small table), to its screenshot. initdb refuses root, so as
# root the cluster runs as nobody.
run_postgres_example() {
  local exe=$1 run=$2 bindir="" cluster port as=()
  for d in /usr/lib/postgresql/*/bin; do [ -x "$d/initdb" ] && bindir=$d; done
  [ -n "$bindir" ] || fail "no PostgreSQL server binaries to run $(basename "$exe") against"
  cluster=$(mktemp -d)
  [ "$(id -u)" -eq 0 ] && { chown nobody "$cluster"; as=(runuser -u nobody --); }
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "${as[@]}" "$bindir/initdb" -D "$cluster/data" -U fw --auth=trust -E UTF8 >"$cluster/initdb.log" ||
    { cat "$cluster/initdb.log"; fail "initdb failed"; }
  "${as[@]}" "$bindir/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -o \
    "-p $port -k $cluster -c listen_addresses=127.0.0.1" start >/dev/null ||
    { cat "$cluster/server.log"; fail "the throwaway PostgreSQL did not start"; }
  local url="postgresql://fw@127.0.0.1:$port/postgres" ok=1
  psql -q -h 127.0.0.1 -p "$port" -U fw -d postgres -c \
    "CREATE TABLE city (id SERIAL PRIMARY KEY, name TEXT, country TEXT);
     INSERT INTO city (name, country) VALUES ('Lyon', 'France'), ('Osaka', 'Japan');" ||
    ok=0
  mkdir -p "$run"
  [ $ok = 1 ] && (cd "$run" && "$exe" "$url" --table city --screenshot postgres.png >postgres.txt) ||
    ok=0
  "${as[@]}" "$bindir/pg_ctl" -D "$cluster/data" -m immediate stop >/dev/null || true
  rm -rf "$cluster"
  [ $ok = 1 ] || fail "$(basename "$exe") failed against a throwaway PostgreSQL"
  check_png "$run/postgres.png"
  echo "install-test: $(basename "$exe"): screenshot against a throwaway PostgreSQL"
}

# run_examples BIN_DIR RUN_DIR: every example to its screenshot, in English and French; one that
# prints its toolbar captions (--print-captions) must print them in the language asked for. The
# PostgreSQL example needs a server: run_postgres_example runs it once, in the static build.
run_examples() {
  local bin=$1 run=$2 found=0
  mkdir -p "$run"
  for exe in "$bin"/formwork-*; do
    [ -x "$exe" ] || continue
    local name
    name=$(basename "$exe")
    case $name in formwork-postgres*) continue ;; esac
    found=1
    for lang in en fr; do
      local args=(--screenshot "$name.$lang.png")
      [ $lang = fr ] && args+=(--locale fr_FR)
      rm -f "$run/$name.$lang.png"
      if (cd "$run" && "$exe" "${args[@]}" --print-captions >"$name.$lang.txt" 2>/dev/null); then
        grep -qx "$([ $lang = fr ] && echo Suiv || echo Next)" "$run/$name.$lang.txt" ||
          fail "$name ${args[*]}: the toolbar captions are not in the language asked for"
      else
        (cd "$run" && "$exe" "${args[@]}" >"$name.$lang.txt") || fail "$name ${args[*]} failed"
      fi
      check_png "$run/$name.$lang.png"
    done
    echo "install-test: $name: screenshots in English and French"
  done
  [ $found = 1 ] || fail "no example was built in $bin"
}

for kind in "${kinds[@]}"; do
  flags=(-DCMAKE_BUILD_TYPE=Release -DFW_WERROR=ON -DFW_BUILD_TESTS=OFF -DFW_BUILD_APPS=OFF)
  case $kind in
  static) ;;
  shared) flags+=(-DBUILD_SHARED_LIBS=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang) ;;
  nopg) flags+=(-DFW_WITH_POSTGRESQL=OFF -DFW_BUILD_TESTS=ON) ;;
  *) fail "unknown kind $kind (static, shared, nopg)" ;;
  esac
  start=$(date +%s)
  dir=$work/$kind
  prefix=$dir/prefix
  rm -rf "$prefix" "$dir/examples" "$dir/run" "$dir/run-pc"
  mkdir -p "$dir"
  echo "install-test: $kind: building and installing the library"
  cmake -S . -B "$dir/build" -G Ninja "${flags[@]}" >"$dir.configure.log" ||
    { cat "$dir.configure.log"; fail "$kind: configure failed"; }
  cmake --build "$dir/build" -j "$jobs" --target formwork_libraries >"$dir.build.log" ||
    { tail -50 "$dir.build.log"; fail "$kind: build failed"; }
  cmake --install "$dir/build" --prefix "$prefix" >/dev/null
  # Nothing installed may point back into the sources or the build.
  if grep -rIl -e "$src/src" -e "$dir/build" "$prefix" >/dev/null; then
    fail "$kind: the installed files name the source or build tree: $(grep -rIl -e "$src/src" -e "$dir/build" "$prefix")"
  fi
  if [ "$kind" = shared ]; then
    # Hidden by default: far fewer symbols exported than default visibility would, none of a
    # detail namespace but the listed internals.
    mapfile -t libs < <(find "$prefix" -name 'libformwork_*.so*' -type f | sort)
    python3 cmake/check_exports.py "$dir/build" "${libs[@]}" ||
      fail "shared: the libraries export too much"
  fi
  if [ "$kind" = nopg ]; then
    ! grep -q PostgreSQL "$prefix"/lib*/cmake/Formwork/FormworkTargets.cmake ||
      fail "nopg: the exported targets still name PostgreSQL"
    cmake --build "$dir/build" -j "$jobs" --target fw_sql_tests >>"$dir.build.log"
    "$dir/build/tests/sql/fw_sql_tests" --gtest_filter='DriverDispatch.*' >/dev/null ||
      fail "nopg: a PostgreSQL URL does not fail as a build without PostgreSQL should"
  fi

  echo "install-test: $kind: building examples/ against $prefix"
  cmake -S examples -B "$dir/examples" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" "${launcher[@]}" >"$dir.examples.log" ||
    { cat "$dir.examples.log"; fail "$kind: the examples do not configure"; }
  cmake --build "$dir/examples" -j "$jobs" >>"$dir.examples.log" ||
    { tail -50 "$dir.examples.log"; fail "$kind: the examples do not build"; }
  run_examples "$dir/examples" "$dir/run"
  # A program of the texts alone: only the registration option keeps them.
  cmake -S scripts/install-probe -B "$dir/probe" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" "${launcher[@]}" >"$dir.probe.log" &&
    cmake --build "$dir/probe" >>"$dir.probe.log" ||
    { cat "$dir.probe.log"; fail "$kind: the probes do not build"; }
  [ "$("$dir/probe/formwork-texts-probe")" = Suiv ] ||
    fail "$kind: a program of the texts alone lost them (the registration option did not travel)"
  [ "$("$dir/probe/formwork-version-probe")" = "0.1.0 0.1.0" ] || fail "$kind: wrong version"

  if [ "$kind" = static ]; then
    run_postgres_example "$dir/examples/formwork-postgres" "$dir/run-pg"
    echo "install-test: static: grid-sqlite through pkg-config"
    pc=$(dirname "$(find "$prefix" -name formwork.pc)")
    # Qt's headers want position-independent code, as its own pkg-config files do not say.
    # shellcheck disable=SC2046
    c++ -std=c++20 -O1 -fPIC examples/grid-sqlite/main.cpp -o "$dir/formwork-grid-sqlite-pc" \
      $(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs formwork) ||
      fail "static: grid-sqlite does not build through pkg-config"
    mkdir -p "$dir/run-pc"
    run_examples "$dir" "$dir/run-pc"
    # shellcheck disable=SC2046
    c++ -std=c++20 -fPIC scripts/install-probe/texts_probe.cpp -o "$dir/texts-probe-pc" \
      $(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs formwork)
    [ "$("$dir/texts-probe-pc")" = Suiv ] ||
      fail "static: through pkg-config a program of the texts alone lost them"
  fi
  echo "install-test: $kind: passed in $(($(date +%s) - start)) s"
done
