#!/usr/bin/env bash
# Runs every benchmark once and prints their figures. Timings depend on the
# machine and its load: compare runs made together, not across machines.
# BENCH_BIN picks another build's binaries (build/bin by default).
set -uo pipefail
bin=${BENCH_BIN:-build/bin}
for b in physics_bench round_bench text_label_bench sound_bank_bench fish_selection_bench; do
  [ -x "$bin/$b" ] && { echo "== $b"; "$bin/$b" --benchmark_min_time=0.2; }
done
[ -x "$bin/frame_bench" ] && { echo "== frame_bench"; "$bin/frame_bench"; }
[ -x "$bin/simulate_bench" ] && { echo "== simulate_bench"; "$bin/simulate_bench"; }

# The engine's cost once more, in instructions: callgrind counts only the
# frames each side measures, and the count does not move with the load.
if [ -x "$bin/round_bench" ] && command -v valgrind >/dev/null; then
  echo "== round_bench under callgrind"
  frames=3000
  count() {
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null \
      "$bin/round_bench" --count="$1" --frames=$frames 2>&1 | awk '/Collected :/ {print $NF}'
  }
  round=$(count round)
  for side in bare-defaults bare; do
    bare=$(count $side)
    if [ -n "$round" ] && [ -n "$bare" ] && [ "$bare" -gt 0 ]; then
      what="its defaults"; [ $side = bare ] && what="resting bodies asleep"
      awk -v r="$round" -v b="$bare" -v n=$frames -v w="$what" 'BEGIN {
        printf "engine'"'"'s cost: a round frame %.0f instructions beside bare Bullet'"'"'s %.0f (%s): %.3fx by instructions\n", r / n, b / n, w, r / b }'
    else
      echo "callgrind gave no count"
    fi
  done
fi
exit 0
