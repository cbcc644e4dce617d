#!/usr/bin/env bash
# Installs what is missing and builds into build/: everything, or only the
# targets given (tools/run.sh builds only the programs and the Office
# installer, not the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# Release carries no debug information: the build tree stays small enough for
# a machine with little free disk (BUILD_TYPE=RelWithDebInfo for a debugger).
BUILD_TYPE="${BUILD_TYPE:-Release}"
# VERANDEL_WERROR=ON (the CI sets it) makes every compiler warning an error.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DVERANDEL_WERROR="${VERANDEL_WERROR:-OFF}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j "$(nproc)" --target "$@"
else
  cmake --build build -j "$(nproc)"
fi
