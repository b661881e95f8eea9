#!/usr/bin/env bash
# Moonshift's one entry point for setting up, building, playing and testing on Debian 12.
#   ./dev.sh play [game options]   install what is missing, build the release, start the game
#   ./dev.sh test [debug|asan]     install what is missing, build, run every test and check the levels
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfribidi-dev libfontconfig-dev nlohmann-json3-dev libsqlite3-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core
  xvfb xdotool imagemagick sox libsox-fmt-all xdg-utils
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

jobs() { nproc 2>/dev/null || echo 2; }

case "${1:-}" in
  play)
    shift
    install_missing
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(jobs)"
    exec ./build/release/moonshift "$@"
    ;;
  test)
    preset="${2:-debug}"
    case "$preset" in debug|asan|release) ;; *) echo "unknown test build \"$preset\" (debug, asan or release)" >&2; exit 2;; esac
    install_missing
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(jobs)"
    ctest --preset "$preset" -j "$(jobs)"
    if [ -x "build/$preset/tools/levels/moonshift-levels" ]; then
      "build/$preset/tools/levels/moonshift-levels" check data/levels
    fi
    ;;
  *)
    echo "usage: ./dev.sh play [game options] | ./dev.sh test [debug|asan|release]" >&2
    exit 2
    ;;
esac
