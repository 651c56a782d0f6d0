#!/usr/bin/env bash
# Installs the packages, builds the game and its content, and starts it in a window.
# Extra arguments go to the game (for example: ./run.sh --level 1-1).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target skyrift
exec ./build/skyrift "$@"
