#!/usr/bin/env bash
# Installs what is missing, builds and runs the game. Extra arguments go to tidewater
# (try --help). Without arguments it opens the game's window when there is a display, and
# otherwise says so and lets the autopilot play the selected level headless.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "tidewater: opening the game window (F11 switches full screen; close the window to quit)"
  else
    echo "tidewater: no display (DISPLAY and WAYLAND_DISPLAY are unset), so no window:"
    echo "tidewater: the autopilot plays the selected level headless; the final state goes to build/last-run.json"
    set -- --headless --scene GamePlay --autopilot --seconds 180 --dump-state build/last-run.json
  fi
fi
exec ./build/default/app/tidewater "$@"
