#!/usr/bin/env bash
# `make test-web`: the web build's tests (tools/web_test.js), or with --bench
# its benchmark. Where emscripten, node or Chromium is missing they say so and
# are skipped (exit 77); they never pass without running.
set -uo pipefail
cd "$(dirname "$0")/.."
for tool in emcc node; do
  if ! command -v "$tool" >/dev/null; then
    echo "web tests: SKIPPED: $tool is not installed (tools/setup.sh installs it with ZORVEL_WEB=1)"
    exit 77
  fi
done
if [ ! -f build-web/zorvel.wasm ] || [ ! -f build-web/zorvel_node.js ] || [ ! -f build-web/compat_check.js ]; then
  echo "web tests: build-web/ holds no web build; run make web first"
  exit 1
fi
native=${ZORVEL_NATIVE:-build/bin/zorvel}
if [ ! -x "$native" ]; then
  echo "web tests: no native binary at $native to compare with; run make build first"
  exit 1
fi
exec node tools/web_test.js build-web "$native" "$@"
