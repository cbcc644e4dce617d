#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers (leak
# checking on) and runs the whole test suite under them. A memory error, an
# undefined operation or a leak fails the test that met it.
#
#   bash tools/sanitize.sh [ctest arguments]
#
# Settings (environment): COMPILER (clang, the default, or gcc), BUILD_DIR
# (default build-sanitize), JOBS (build jobs, default nproc). The clang build
# is also the project's check that a second compiler builds it warning-free:
# warnings are errors here as in the CI build.
#
# It is not part of .ci/run: the instrumented build and the suite under it
# take about three times as long as the plain ones.
set -euo pipefail
cd "$(dirname "$0")/.."

COMPILER="${COMPILER:-clang}"
BUILD_DIR="${BUILD_DIR:-build-sanitize}"
JOBS="${JOBS:-$(nproc)}"

case "$COMPILER" in
  clang)
    # clang and its sanitizer runtimes
    need=(clang libclang-rt-dev)
    CC_BIN=clang; CXX_BIN=clang++ ;;
  gcc)
    need=()
    CC_BIN=gcc; CXX_BIN=g++ ;;
  *) echo "COMPILER is clang or gcc" >&2; exit 2 ;;
esac
bash tools/install-deps.sh "${need[@]}"

# Line tables only (-g1): readable reports without a debugger's build size.
SAN_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g1"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC="$CC_BIN" CXX="$CXX_BIN" cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVERANDEL_WERROR=ON -DVERANDEL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$SAN_FLAGS" -DCMAKE_C_FLAGS="$SAN_FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  "${launcher[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

SUPP="$PWD/tools/sanitize"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$SUPP/ubsan.supp"
export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 1800 "$@"
