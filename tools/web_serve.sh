#!/usr/bin/env bash
# `make serve-web`: serves build-web/ on 127.0.0.1 (PORT, else a free one).
set -euo pipefail
cd "$(dirname "$0")/../build-web"
exec python3 - "${PORT:-0}" <<'PY'
import http.server, socketserver, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm', '.js': 'text/javascript'}
    def log_message(self, *a):
        pass
with socketserver.TCPServer(('127.0.0.1', int(sys.argv[1])), Handler) as s:
    print(f"zorvel: the game is at http://127.0.0.1:{s.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        s.serve_forever()
    except KeyboardInterrupt:
        pass
PY
