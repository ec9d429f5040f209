#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset "fuzz") and runs each for
# FUZZ_SECONDS (60 by default), starting from the seed corpus in
# tests/fuzz_corpus/. New inputs collect under build-fuzz/corpus/; a crash
# leaves its input in build-fuzz/artifacts/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"script store host_callback language"}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-4}" >/dev/null
mkdir -p build-fuzz/artifacts
status=0
for t in $targets; do
  mkdir -p "build-fuzz/corpus/$t"
  log="build-fuzz/$t.log"
  if ./build-fuzz/fuzz/${t}_fuzz -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
       -artifact_prefix="build-fuzz/artifacts/$t-" "build-fuzz/corpus/$t" "tests/fuzz_corpus/$t" >"$log" 2>&1; then
    result=passed
  else
    result=FAILED
    status=1
  fi
  execs=$(awk '/stat::number_of_executed_units:/ {print $2}' "$log")
  rss=$(awk '/stat::peak_rss_mb:/ {print $2}' "$log")
  echo "fuzz $t: $result, $execs runs in ${seconds}s, peak ${rss} MB (log: $log)"
  [ "$result" = passed ] || grep -E "ERROR|SUMMARY|artifact" "$log" | head -5
done
exit $status
