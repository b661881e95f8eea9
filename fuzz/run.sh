#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60): a fresh corpus in build/fuzz/corpus/<target>,
# seeded from the shipped data and from fuzz/regressions/<target>, the inputs that once crashed.
# A crash leaves its input in build/fuzz/crashes/<target>/ and fails the run; keep it in
# fuzz/regressions/<target>/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bin=build/fuzz/fuzz

declare -A seeds=(
  [level_file]="data/levels"
  [scene_data]="data/scenes"
  [replay]="tests/golden"
  [synth]="data/sound"
  [settings_store]=""
)
declare -A dicts=([level_file]=json [scene_data]=json)

status=0
for target in level_file scene_data replay synth settings_store; do
  corpus="build/fuzz/corpus/$target" crashes="build/fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  dict=()
  [ -z "${dicts[$target]:-}" ] || dict=(-dict=fuzz/json.dict)
  echo "fuzz: $target for ${seconds} s"
  # -rss_limit_mb: a loader that takes gigabytes for a small input is a finding too.
  if ! "$bin/fuzz_$target" "$corpus" "fuzz/regressions/$target" ${seeds[$target]} "${dict[@]}" \
      -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 >"build/fuzz/$target.log" 2>&1; then
    tail -n 40 "build/fuzz/$target.log" >&2
    echo "fuzz: $target FAILED; the input is in $crashes/" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^Done" "build/fuzz/$target.log" | tr '\n' ' '
    echo
  fi
done
exit "$status"
