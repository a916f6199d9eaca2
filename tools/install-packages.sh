#!/usr/bin/env bash
# Installs what building, playing and testing need on Debian 12 (run as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
    g++ cmake ninja-build pkg-config libgtest-dev libsdl2-dev zlib1g-dev console-data \
    xvfb xauth xdotool x11-apps imagemagick strace python3 python3-xlib libfaketime
