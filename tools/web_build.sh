#!/usr/bin/env bash
# `make web`: the game as a web page in build-web/ (index.html, zorvel.js,
# zorvel.wasm, zorvel.data) and the headless build for node
# (build-web/zorvel_node.js). The libraries come from tools/web_deps.sh,
# built once per machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-6}
[ "$jobs" -gt 6 ] && jobs=6

ZORVEL_WEB=1 bash tools/setup.sh
prefix=$(bash tools/web_deps.sh | tail -1)
# Debian's emscripten finds its JavaScript tools (acorn) only there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release -DZORVEL_WEB_PREFIX="$prefix" >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
if ! cmake --build build-web -j "$jobs" >"$log" 2>&1; then
  grep -vE '^g?make\[[0-9]+\]: (Entering|Leaving) directory' "$log"
  exit 1
fi
compiled=$(grep -cE '^\[ *[0-9]+%\] Building' "$log" || true)
[ "$compiled" -gt 0 ] && echo "build (web): $compiled files compiled"
exit 0
