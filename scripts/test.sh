#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh          the normal build, warnings as errors
#   scripts/test.sh asan     the AddressSanitizer + UndefinedBehaviorSanitizer build
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"

bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
binary_dir=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "build/$([ "$preset" = ci ] && echo default || echo "$preset")/CMakeCache.txt")
ctest --preset "$preset" --output-on-failure -j"$(nproc)"
if "$binary_dir/app/tidewater" --help | grep -q '^Subcommands:' && "$binary_dir/app/tidewater" check --help >/dev/null 2>&1; then
  "$binary_dir/app/tidewater" check
fi
