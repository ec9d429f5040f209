#!/usr/bin/env bash
# The board's read path under wrk, beside the bare cpp-httplib floor, in one
# run, on loopback, bounded in time: each for 10 s at 8 connections. The
# board holds 10 ranked installs first (open seeds, so no real-time wait).
#   tools/board_bench.sh [BUILD_DIR] [CORES]   (build-ci, 0-3)
set -euo pipefail
build=${1:-build-ci}
cores=${2:-0-3}
bin="$build/bin"
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

port=""
start() {  # start NAME COMMAND...: runs it pinned (not in a subshell, so cleanup stops it); its port in $port
  local name=$1; shift
  taskset -c "$cores" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pids+=($!)
  for _ in $(seq 200); do grep -q "listening on" "$work/$name.out" 2>/dev/null && break; sleep 0.05; done
  port=$(sed -n 's/.*:\([0-9]*\)$/\1/p' "$work/$name.out" | head -1)
}

start board "$bin/zorvel-board" --db "$work/board.sqlite" --listen 127.0.0.1:0 --open-seeds --workers 2 --install-rate 1000 --address-rate 1000000
board=$port
start floor "$bin/board_floor_server"
floor=$port
score=$("$bin/zorvel" --headless --seed 4 --data-dir "$work/game" --record-round "$work/round.txt" | sed -n 's/^  score  \([0-9]*\).*/\1/p')
for i in $(seq 10); do
  python3 - "$board" "$work/round.txt" "$score" "$i" <<'PY'
import json, sys, urllib.request
port, path, score, i = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
body = json.dumps({"board": "main", "name": "Player %s" % i, "install": "bench-install-%s" % i,
                   "recording": open(path).read(), "score": score}).encode()
r = urllib.request.urlopen(urllib.request.Request("http://127.0.0.1:%s/v1/scores" % port, data=body,
                           headers={"Content-Type": "application/json"}))
assert json.load(r)["accepted"]
PY
done
echo "wrk pinned to cores $cores beside the servers; 8 connections, 10 s each"
for target in "floor $floor" "board $board"; do
  set -- $target
  echo "== $1"
  # The board's reads are measured while submissions are being checked and accepted.
  [ "$1" = board ] && { taskset -c "$cores" "$bin/board_load" "$board" "$work/round.txt" "$score" 2 5000 11 > "$work/during.txt" & pids+=($!); }
  taskset -c "$cores" wrk -t2 -c8 -d10s --latency "http://127.0.0.1:$2/v1/boards/main/top?limit=10" | grep -E "Requests/sec|99%|50%"
done
wait "${pids[-1]}" 2>/dev/null || true
echo "   meanwhile: $(head -1 "$work/during.txt")"

# Submissions: our own bounded load generator, 4 clients, 200 rounds, each
# checked by the board's 2 workers.
echo "== submissions (2 check workers, cores $cores)"
taskset -c "$cores" "$bin/board_load" "$board" "$work/round.txt" "$score" 4 200 60
