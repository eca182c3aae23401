#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests.
#
# Usage: scripts/test.sh [PRESET [NAME...]]
#   PRESET  release (default), sanitize, threads, aarch64 or armhf; see CMakePresets.json
#   NAME    only the tests of the program NAME_test
source "$(dirname "$0")/common.sh"

preset=${1:-release}
names=("${@:2}")
case $preset in
  release) require build test java ;;
  sanitize | threads) require build test sanitize ;;
  aarch64 | armhf) require build "$preset" ;;
  *) echo "Unknown preset $preset" >&2 && exit 1 ;;
esac

build "$preset" "${names[@]/%/_test}"
labels=()
((${#names[@]} == 0)) || labels=(--label-regex "^($(IFS='|' && echo "${names[*]}"))\$")
ctest --test-dir "$root/build/$preset" --parallel "$jobs" --output-on-failure --no-tests=error "${labels[@]}"
