#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build --target wartomierz
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Wartomierz is built (build/startup/Wartomierz), but there is no display to show its window on." >&2
  exit 1
fi
# The program itself says so too when the display cannot be opened, and exits with 1.
exec build/startup/Wartomierz "$@"
