#!/usr/bin/env bash
# Installs a build, then builds and runs the README's C example against the installed copy, once
# through the CMake package and once through pkg-config.
#
# Usage: check_install.sh SOURCE-FOLDER BUILD-FOLDER
set -euo pipefail
source=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

diff <(sed -n '/^```c$/,/^```$/{//!p}' "$source/README.md") "$source/examples/c/main.c"
cmake --install "$build" --prefix "$work/prefix"

cmake -S "$source/examples/c" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix"
cmake --build "$work/cmake"
"$work/cmake/example" | xmllint --xpath '//photo[@url_l="pier.jpg"]' -

PKG_CONFIG_PATH=$(find "$work/prefix" -name pkgconfig)
export PKG_CONFIG_PATH
read -ra flags <<<"$(pkg-config --cflags --libs tessaro)"
"$CC" -std=c99 -Wall -Wextra -Werror "$source/examples/c/main.c" "${flags[@]}" -o "$work/example"
LD_LIBRARY_PATH=$(pkg-config --variable=libdir tessaro) "$work/example" | xmllint --noout -

# The bridge must find its two libraries beside it.
for bridge in $(find "$work/prefix" -name libtessaro_jni.so); do
  [[ $(ldd "$bridge" | grep -c "$work/prefix") == 2 && -f $work/prefix/share/java/tessaro.jar ]]
done
