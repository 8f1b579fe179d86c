#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build
if [ ! -x build/startup/wartomierz ]; then
  echo "Built. The program's window does not exist yet, so there is nothing to start."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "wartomierz is built (build/startup/wartomierz), but there is no display to show its window on." >&2
  exit 1
fi
exec build/startup/wartomierz "$@"
