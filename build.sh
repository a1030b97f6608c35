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
  libdiscid-dev libbenchmark-dev libtag1-dev
  poppler-utils
  qtkeychain-qt6-dev xdg-utils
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

# ccache can reuse objects built with precompiled headers only with these.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

configure_and_build() {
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
    exec build/bin/ambrelo
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    mkdir -p build/test-output
    # The disc and tag readers under AddressSanitizer and UndefinedBehaviorSanitizer
    # (only that test target, to stay quick).
    if [ ! -f build-asan/CMakeCache.txt ]; then
      cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAMBRELO_SANITIZE=ON "${launcher[@]}"
    fi
    cmake --build build-asan --parallel "$(nproc)" --target test_discinfo
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      build-asan/bin/test_discinfo > build/test-output/discinfo-sanitizers.log 2>&1 \
      || { tail -n 60 build/test-output/discinfo-sanitizers.log; echo "sanitizer run failed" >&2; exit 1; }
    echo "Sanitizer run of the disc and tag readers: clean"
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
