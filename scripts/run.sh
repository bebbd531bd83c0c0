#!/usr/bin/env bash
# Installs what is missing, builds and runs the game. Extra arguments go to tidewater
# (try --help). Without arguments it plays the start-up scene headless for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
if [ $# -eq 0 ]; then
  set -- --headless --seconds 60 --dump-state build/last-run.json
  echo "tidewater: playing headless for 60 s of game time; the final state goes to build/last-run.json"
fi
exec ./build/default/app/tidewater "$@"
