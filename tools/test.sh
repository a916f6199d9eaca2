#!/usr/bin/env bash
# Installs the packages, builds the game and its tests and runs every test, the real-window
# test under Xvfb included.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure
