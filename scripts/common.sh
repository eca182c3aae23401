# Shared by the scripts of this folder, which source it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${TESSARO_JOBS:-$(nproc)}

# require PURPOSE...: installs what packages.txt lists for these purposes and the machine lacks.
require() {
  local purpose package wanted=() missing=() sudo=()
  for purpose in "$@"; do
    mapfile -t -O "${#wanted[@]}" wanted < <(awk -v purpose="$purpose" \
      '$1 == purpose { for (i = 2; i <= NF; ++i) print $i }' "$root/scripts/packages.txt")
  done

  if ! command -v apt-get >/dev/null; then
    [[ -n ${TESSARO_HAVE_PACKAGES:-} ]] && return
    echo "Install your system's equivalents of these Debian packages, then run again with" \
      "TESSARO_HAVE_PACKAGES=1: ${wanted[*]}" >&2
    exit 1
  fi

  for package in "${wanted[@]}"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing ${missing[*]}" >&2
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}" >&2
}

# configure PRESET: prepares build/PRESET.
configure() {
  cmake -S "$root" --preset "$1" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET...]: builds the targets, or all, in build/PRESET.
build() {
  local preset=$1
  shift
  configure "$preset"
  cmake --build "$root/build/$preset" --parallel "$jobs" --target "${@:-all}"
}
