#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (offscreen, no display).
# The run ends with the list of the cases that were skipped and why (a case
# skips where this machine lacks what it needs, such as mounting a small file
# system or the immutable flag): a skipped case passed only by not running.
set -euo pipefail
cd "$(dirname "$0")/.."
# Besides what the build needs, the tests want fonts-urw-base35: it carries
# Nimbus Sans Narrow, which most desktops hold (the usual printing packages
# bring it) and which the instruction box takes for Arial Narrow where
# Liberation Sans Narrow is missing. The box's test lays the box out in each
# face it may take that the machine holds, this one among them.
bash tools/install-deps.sh fonts-urw-base35
bash tools/build.sh
export QT_QPA_PLATFORM=offscreen
# Every test executable writes its results here (tests/support/SkippedTests.h).
reports="$PWD/build/test-reports"
rm -rf "$reports"
mkdir -p "$reports"
export VERANDEL_TEST_REPORTS="$reports"
cd build
status=0
ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
echo
./tests/verandel_skipped_tests "$reports" || true
exit "$status"
