#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#
# Usage: scripts/test.sh [PRESET [CTEST-OPTION...]]    PRESET is release (default) or sanitize
source "$(dirname "$0")/common.sh"

preset=${1:-release}
case $preset in
  release) require build java test ;;
  *) require build test sanitize ;;
esac

build "$preset"
ctest --test-dir "$root/build/$preset" --parallel "$jobs" --output-on-failure --no-tests=error "${@:2}"
