#!/usr/bin/env bash
# Builds and runs the benchmarks, one after the other. docs/performance.md explains their figures.
# A counter such as x_memcpy=3 says that the work takes three times as long as that yardstick.
#
# Usage: scripts/benchmark.sh [GOOGLE-BENCHMARK-OPTION...]
source "$(dirname "$0")/common.sh"
require build test java

mapfile -t programs < <(sed -n 's/^ *tessaro_add_benchmark(\([a-z_]*\).*/\1_benchmark/p' "$root/benchmarks/CMakeLists.txt")
build release "${programs[@]}" >&2
for program in "${programs[@]}"; do
  "$root/build/release/benchmarks/$program" "$@"
done
