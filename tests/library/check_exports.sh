#!/usr/bin/env bash
# Usage: check_exports.sh LIBRARY HEADER-FOLDER
set -euo pipefail
library=$1 headers=$2

declared() {
  sed -s 's|//.*||; /^#/d' "$headers"/*.h | tr '\n' ' ' | grep -oP 'TESSARO_API [^;(]*?\K\w+(?=\()' | sort
}
exported() {
  "$NM" --dynamic --defined-only --demangle "$library" | cut -d ' ' -f 3- |
    sed 's/(.*//; s/^kvintcore_VA:://' | sort
}

echo "Functions that are only declared (<) or only exported (>):"
diff <(declared) <(exported)

echo "Libraries needed beyond the C and C++ runtime:"
if "$READELF" --dynamic "$library" | grep NEEDED | grep -vE '\[(lib(c|m|stdc\+\+|gcc_s)\.so|ld-linux)'; then
  exit 1
fi

echo "Headers with plain symbol names that are not C:"
for header in $(grep -l '^TESSARO_BEGIN_C' "$headers"/*.h); do
  "$CC" -std=c99 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$headers/.." \
    -include "$header" -x c - <<<'int main(void) { return 0; }'
done
