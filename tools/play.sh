#!/usr/bin/env bash
# Installs the packages, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARROWGLOAM_TESTS=OFF
cmake --build build
exec ./build/app/marrowgloam
