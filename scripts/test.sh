#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
#   --werror    treat compiler warnings as errors
#   --sanitize  build in build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build
options=(-DWARTOMIERZ_WERROR=OFF -DWARTOMIERZ_SANITIZE=OFF)
for arg in "$@"; do
  case "$arg" in
    --werror) options+=(-DWARTOMIERZ_WERROR=ON) ;;
    --sanitize)
      build=build-sanitize
      options+=(-DWARTOMIERZ_SANITIZE=ON -DWARTOMIERZ_BENCH=OFF)
      # fontconfig keeps a cache for the life of the process; that is no leak of ours.
      export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
      ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

cmake -S . -B "$build" -G Ninja "${options[@]}"
cmake --build "$build"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$(nproc)"
