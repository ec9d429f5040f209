#!/usr/bin/env bash
# Builds a preset quietly: nothing is printed when nothing needed building,
# one line when something did, and the whole build output when it fails.
set -uo pipefail
preset=${1:-default}
jobs=${2:-$(nproc)}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --preset "$preset" >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
if ! cmake --build --preset "$preset" -j "$jobs" >"$log" 2>&1; then
  grep -vE '^g?make\[[0-9]+\]: (Entering|Leaving) directory' "$log"
  exit 1
fi
compiled=$(grep -cE '^\[ *[0-9]+%\] Building' "$log" || true)
[ "$compiled" -gt 0 ] && echo "build ($preset): $compiled files compiled"
exit 0
