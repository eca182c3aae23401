#!/usr/bin/env bash
# Installs what is missing, builds, and makes a slideshow recipe with the example application.
#
# Usage: scripts/demo.sh [OPTION...] [FOLDER]    --help lists the options
source "$(dirname "$0")/common.sh"

# check_options ARG...: answers --help and mistakes at once, with the example's own parser compiled
# on its own, and exits; returns when there is work to do.
check_options() {
  local classes=$root/build/options status=0
  local sources=("$root/examples/java/Options.java" "$root/examples/java/Failure.java")
  if [[ ! -e $classes/.built ||
    -n $(find "${sources[@]}" "$root/platform/java" -newer "$classes/.built" -print -quit) ]]; then
    rm -rf "$classes"
    javac -d "$classes" -sourcepath "$root/platform/java" "${sources[@]}"
    touch "$classes/.built"
  fi
  java -cp "$classes" com.orlavane.melodeck.example.Options "$@" || status=$?
  case $status in
    0) return ;;
    2) exit 0 ;; # it printed the usage
    *) exit "$status" ;;
  esac
}

# show_progress: reads the output of a build and shows how far it has come: on a terminal a line
# that changes with every step, elsewhere a plain line at every tenth of the way.
show_progress() {
  local line step total tenths=0 width=0
  if [[ -t 2 ]]; then
    read -r _ width < <(stty size <&2 2>/dev/null) || true
    ((width > 1)) || width=80
    ((width -= 1)) # a line that fills the last column wraps, and \r no longer reaches its start
  fi
  while IFS= read -r line; do
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*) ]] || continue
    step=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    if ((width > 0)); then
      printf '\r%-*.*s' "$width" "$width" "[$step/$total] ${BASH_REMATCH[3]}" >&2
    elif ((step * 10 / total > tenths)); then
      tenths=$((step * 10 / total))
      echo "Building: step $step of $total" >&2
    fi
  done
  ((width == 0)) || printf '\r%*s\r' "$width" '' >&2
}

# In the C locale Java cannot name a file with a letter beyond ASCII.
[[ $(locale charmap 2>/dev/null) == UTF-8 ]] || export LC_ALL=C.UTF-8

command -v javac >/dev/null || require java
check_options "$@"
require build java

[[ -d $root/build/demo ]] || echo "Building Tessaro; the first time takes a minute or two" >&2
mkdir -p "$root/build/demo"
log=$root/build/demo/build.log
if ! NINJA_STATUS='[%f/%t] ' build demo 2>&1 | tee "$log" | show_progress; then
  cat "$log" >&2
  exit 1
fi

# The default collector lets the pixels of finished photos pile up in a growing heap.
exec java -XX:+UseSerialGC -Djava.awt.headless=true -Djava.library.path="$root/build/demo" \
  -jar "$root/build/demo/tessaro-example.jar" "$@"
