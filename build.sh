#!/usr/bin/env bash
# Ambrelo build script.
#   ./build.sh run    install what is missing, build, start ambrelo
#   ./build.sh test   install what is missing, build, run every test headless
#   ./build.sh build  install what is missing, build only
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsqlite3-dev libcurl4-openssl-dev libsane-dev
  fonts-dejavu-core xvfb xauth
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
  fi
  cmake --build build --parallel "$(nproc)"
}

cmd="${1:-build}"
install_missing
configure_and_build

case "$cmd" in
  run)
    exec build/src/ambrelo
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    mkdir -p build/test-output
    cd build
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  build)
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
