#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the form browser on the sample database: a window on a display, else a PNG of the frame
# under the offscreen platform (the path is printed). Extra arguments go to the browser.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = offscreen ] && [ -z "${FW_FORCE_OFFSCREEN:-}" ]; then
  unset QT_QPA_PLATFORM
fi
exec "$build/apps/browse/formwork-browse" "${@:2}"
