#!/usr/bin/env bash
# Installs what is missing, builds and runs the game. Extra arguments go to tidewater
# (try --help). Without arguments it opens the game's window when there is a display, and
# otherwise says so and plays the start-up scene headless for a minute.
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
    echo "tidewater: playing headless for 60 s of game time; the final state goes to build/last-run.json"
    set -- --headless --seconds 60 --dump-state build/last-run.json
  fi
fi
exec ./build/default/app/tidewater "$@"
