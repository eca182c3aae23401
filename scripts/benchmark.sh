#!/usr/bin/env bash
# Builds and runs the benchmarks, one after the other. docs/performance.md explains their figures.
# A counter such as x_memcpy=3 says that the work takes three times as long as that yardstick.
#
# Usage: scripts/benchmark.sh [GOOGLE-BENCHMARK-OPTION...]
source "$(dirname "$0")/common.sh"
require build test java

mapfile -t programs < <(sed -n 's/^ *tessaro_add_benchmark(\([a-z_]*\).*/\1_benchmark/p' "$root/benchmarks/CMakeLists.txt")
build release "${programs[@]}" >&2

# Only the programs that hold a benchmark that the options select: the others would each complain
# that a filter matches none of theirs. All are asked first, since asking truncates --benchmark_out.
# A program that refuses the options runs with them all the same, to say why.
bin=$root/build/release/benchmarks
selected=()
for program in "${programs[@]}"; do
  listed=$("$bin/$program" --benchmark_list_tests=true "$@" 2>/dev/null) || exec "$bin/$program" "$@"
  [[ -z $listed ]] || selected+=("$program")
done
((${#selected[@]} > 0)) || { echo "No benchmark matches $*" >&2 && exit 1; }
for program in "${selected[@]}"; do
  "$bin/$program" "$@"
done
