#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (offscreen, no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
