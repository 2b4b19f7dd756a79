#!/usr/bin/env bash
# Runs the demo: a window on a display, else a PNG of the frame under the offscreen platform.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = offscreen ] && [ -z "${FW_FORCE_OFFSCREEN:-}" ]; then
  unset QT_QPA_PLATFORM
fi
exec "$build/apps/demo/formwork-demo" "${@:2}"
