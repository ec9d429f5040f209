#!/usr/bin/env bash
# Runs every benchmark once and prints their figures. Timings depend on the
# machine and its load: compare runs made together, not across machines.
set -uo pipefail
bin=build/bin
for b in physics_bench round_bench text_label_bench sound_bank_bench fish_selection_bench; do
  [ -x "$bin/$b" ] && { echo "== $b"; "$bin/$b" --benchmark_min_time=0.2; }
done
[ -x "$bin/frame_bench" ] && { echo "== frame_bench"; "$bin/frame_bench"; }
exit 0
