#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Formwork builds, tests and benchmarks with.
# Quiet when everything is present; works as root on a fresh machine, else through sudo.
set -euo pipefail

# One package per line; later work appends here.
PACKAGES=(
  g++
  make
  cmake
  ninja-build
  pkg-config
  ccache
  clang-format
  qt6-base-dev
  libqt6sql6-sqlite
  libqt6sql6-psql
  libgl-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libsqlite3-dev
  sqlite3
  libpq-dev
  postgresql
  fonts-dejavu-core
  fonts-ipafont-gothic
  poppler-utils
  python3-pyftpdlib
  vsftpd
  curl
  clang
  libclang-rt-14-dev
  libicu-dev
  valgrind
  xvfb
  doxygen
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
