#!/usr/bin/env bash
# Installs what is missing, builds, and makes a slideshow recipe with the example application.
#
# Usage: scripts/demo.sh [OPTION...] [FOLDER]    --help lists the options
source "$(dirname "$0")/common.sh"
require build java

[[ -d $root/build/demo ]] || echo "Building Tessaro; the first time takes a minute or two" >&2
if ! log=$(build demo 2>&1); then
  echo "$log" >&2
  exit 1
fi

# In the C locale Java cannot name a file with a letter beyond ASCII.
[[ $(locale charmap 2>/dev/null) == UTF-8 ]] || export LC_ALL=C.UTF-8
# The default collector lets the pixels of finished photos pile up in a growing heap.
exec java -XX:+UseSerialGC -Djava.awt.headless=true -Djava.library.path="$root/build/demo" \
  -jar "$root/build/demo/tessaro-example.jar" "$@"
