#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_BUILD_TESTS=OFF -DLEX_BUILD_BENCH=OFF >/dev/null
cmake --build build --target lexidelve
exec ./build/lexidelve "$@"
