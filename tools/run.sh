#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program (hojalba by default,
# or textalba) on the default emulated machine.
set -euo pipefail
cd "$(dirname "$0")/.."
PROGRAM="${1:-hojalba}"
bash tools/build.sh
exec "build/src/apps/$PROGRAM"
