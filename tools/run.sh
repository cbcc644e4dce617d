#!/usr/bin/env bash
# Installs what is missing, builds the two programs and the Office installer
# (not the tests), installs the emulated Office 2010 on the default emulated
# machine (or the one VERANDEL_MACHINE_ROOT names), and starts a program
# (hojalba by default, or textalba).
set -euo pipefail
cd "$(dirname "$0")/.."
PROGRAM="${1:-hojalba}"
bash tools/build.sh hojalba textalba verandel-install-office
build/src/apps/verandel-install-office
exec "build/src/apps/$PROGRAM"
