#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset "fuzz") and runs each for
# FUZZ_SECONDS (60 by default), starting from the seed corpus in
# tests/fuzz_corpus/. New inputs collect under build-fuzz/corpus/; a crash
# leaves its input in build-fuzz/artifacts/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"script store host_callback language recording configuration options stored_values"}
# Each target's longest input reaches the limit its code enforces (a script
# line of 64 KiB, a language asset of 1 MiB, a configuration file of 64 KiB,
# a recording line of 8 KiB, a host callback's argument of 4 KiB), and past it.
max_len() {
  case $1 in
    script) echo 70000 ;;
    language) echo 1100000 ;;
    configuration) echo 70000 ;;
    recording) echo 20000 ;;
    host_callback) echo 5000 ;;
    store) echo 70000 ;;
    *) echo 8192 ;;
  esac
}
# Undefined behaviour stops a run as a crash does, with its input kept.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-4}" >/dev/null
mkdir -p build-fuzz/artifacts
status=0
for t in $targets; do
  mkdir -p "build-fuzz/corpus/$t"
  log="build-fuzz/$t.log"
  if ./build-fuzz/fuzz/${t}_fuzz -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -max_len="$(max_len "$t")" \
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
