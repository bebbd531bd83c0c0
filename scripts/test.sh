#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh          the normal build, warnings as errors
#   scripts/test.sh asan     the AddressSanitizer + UndefinedBehaviorSanitizer build
#   scripts/test.sh tsan     the ThreadSanitizer build of the thread tests (label "threads") only
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"

bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
case "$preset" in ci | default) binary_dir=build/default ;; *) binary_dir="build/$preset" ;; esac
ctest --preset "$preset" --output-on-failure -j"$(nproc)"
# Every scene and template under content/ must load (the tsan preset builds no game).
if [ "$preset" != tsan ] && "$binary_dir/app/tidewater" --help | grep -q '^Subcommands:'; then
  "$binary_dir/app/tidewater" check
fi
