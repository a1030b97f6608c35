#!/usr/bin/env bash
# Ambrelo build script.
#   ./build.sh run    install what is missing, build, start ambrelo
#   ./build.sh run lanceva    the same, then start the launcher
#   ./build.sh test   install what is missing, build, run every test headless
#   ./build.sh build  install what is missing, build only
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsqlite3-dev libcurl4-openssl-dev libsane-dev libfontconfig-dev
  fonts-dejavu-core xvfb xauth
  libdiscid-dev libbenchmark-dev libtag1-dev libxcb1-dev
  poppler-utils
  qtkeychain-qt6-dev
  qt6-webengine-dev
  desktop-file-utils
  xdg-utils
  dosfstools fusefat
  qt6-translations-l10n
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

# Prints how long each phase took, so a slow step shows at once.
phase() {
  local name="$1"; shift
  local start=$SECONDS
  "$@"
  echo "== ${name}: $((SECONDS - start)) s"
}

cmd="${1:-build}"
phase "packages" install_missing
phase "build" configure_and_build

case "$cmd" in
  run)
    case "${2:-ambrelo}" in
      ambrelo) exec build/bin/ambrelo ;;
      lanceva) exec build/bin/lanceva ;;
      *) echo "usage: $0 run [ambrelo|lanceva]" >&2; exit 2 ;;
    esac
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    mkdir -p build/test-output
    # The widget-free libraries (platform, model, discinfo: every parser of
    # outside data) and their tests under AddressSanitizer and
    # UndefinedBehaviorSanitizer; only those test targets, to stay quick.
    sanitized=(platform model discinfo)
    sanitizer_build() {
      if [ ! -f build-asan/CMakeCache.txt ]; then
        cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAMBRELO_SANITIZE=ON "${launcher[@]}"
      fi
      cmake --build build-asan --parallel "$(nproc)" $(printf -- '--target test_%s ' "${sanitized[@]}")
    }
    sanitizer_run() {
      local t
      for t in "${sanitized[@]}"; do
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
          build-asan/bin/test_$t > build/test-output/$t-sanitizers.log 2>&1 \
          || { tail -n 60 build/test-output/$t-sanitizers.log; echo "sanitizer run of $t failed" >&2; exit 1; }
      done
      echo "Sanitizer run of ${sanitized[*]}: clean"
    }
    phase "sanitizer build" sanitizer_build
    phase "sanitizer tests" sanitizer_run
    cd build
    phase "tests" ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  build)
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
