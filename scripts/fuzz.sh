#!/usr/bin/env bash
# Runs fuzz targets side by side. Corpus, log and any finding of each go to build/fuzz/runs/NAME/.
#
# Usage: scripts/fuzz.sh [SECONDS [NAME...]]    600 seconds and every target by default
source "$(dirname "$0")/common.sh"
require build test sanitize

seconds=${1:-600}
names=("${@:2}")
if ((${#names[@]} == 0)); then
  mapfile -t names < <(sed -n 's/^ *tessaro_add_fuzzer(\([a-z_]*\).*/\1/p' "$root/fuzz/CMakeLists.txt")
fi
build fuzz "${names[@]/%/_fuzzer}"

fuzz() {
  local run=$root/build/fuzz/runs/$1
  mkdir -p "$run/corpus"
  if TESSARO_FUZZ_SEED_DIR=$run/corpus "$root/build/fuzz/fuzz/$1_fuzzer" "$run/corpus" \
    -max_total_time="$seconds" -timeout=30 -malloc_limit_mb=512 -close_fd_mask=3 \
    -artifact_prefix="$run/" >"$run/log" 2>&1; then
    echo "$1: clean. $(grep '^Done' "$run/log")"
  else
    tail -n 60 "$run/log"
    echo "$1: FAILED, see $run"
    return 1
  fi
}
export -f fuzz
export root seconds
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -n 1 bash -c 'fuzz "$1"' fuzz
