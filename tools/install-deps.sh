#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need.
# Safe to run again: it does nothing when every package is already present.
# Packages named as arguments are installed too (a tool's own needs).
# qt6-translations-l10n carries Qt's own Spanish texts (qtbase_es.qm), which
# the programs load at start for the dialogs and menus Qt draws itself.
# libssl-dev gives the key derivation that the database engine itself uses
# (the program derives each database key once per run).
# fonts-dejavu-core carries DejaVu Sans, a freely licensed Unicode font that
# the build compiles into the programs for the certificate's names.
# qt6-base-private-dev carries the header of Qt's window-system interface,
# through which the tests deliver a window manager's close to a window.
# libfontconfig-dev: the programs read the font configuration ahead of their
# first window.
# fonts-liberation2, fonts-crosextra-carlito and fonts-crosextra-caladea carry
# faces made to the widths of the fonts the exam's documents name (Arial,
# Times New Roman and Courier New; Calibri; Cambria): the font configuration
# gives each name its face, and the word processor lays out and draws its
# text in it, so that lines break where the documents' fonts break them.
# fonts-liberation carries Liberation Sans Narrow, made to the widths of Arial
# Narrow, which the engine's instruction box is set in: it is the first face
# shell::designFont names for Arial Narrow (fonts-liberation2 has no narrow
# face).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
  libsqlcipher-dev sqlcipher libssl-dev
  libhpdf-dev
  libfontconfig-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils
  fonts-dejavu-core
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea
  fonts-liberation
  qt6-translations-l10n
)
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
