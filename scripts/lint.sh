#!/usr/bin/env bash
# Holds the code to .clang-format and .clang-tidy, and the includes of src/ to one direction.
#
# Usage: scripts/lint.sh [FOLDER...]    everything without a FOLDER
source "$(dirname "$0")/common.sh"
require build java test lint
cd "$root"

files() { git ls-files --cached --others --exclude-standard -- "${folders[@]}" | grep -E "$1" || true; }
folders=("${@:-.}")

echo "Checking the format"
files '\.(c|cpp|h)$' | xargs -r clang-format --dry-run --Werror

echo "Checking the direction of includes"
read -ra later <<<"$(sed -n 's/^set(modules \(.*\))$/\1/p' src/CMakeLists.txt) jni"
while ((${#later[@]} > 1)); do
  module=${later[0]} later=("${later[@]:1}")
  if git grep -nE "#include \"($(IFS='|' && echo "${later[*]}"))/" -- "src/$module"; then
    echo "src/$module includes a module that comes after it" >&2
    exit 1
  fi
done

echo "Running clang-tidy"
configure release
files '^(src|platform|tools)/.*\.cpp$' |
  xargs -r -P "$jobs" -n 1 clang-tidy -p build/release --quiet \
    --extra-arg=-Wno-unknown-warning-option 2> >(grep -v 'warnings\? generated' >&2)
