#!/usr/bin/env bash
# Builds the program and every test with the address and undefined-behaviour sanitizers (clang,
# the "sanitize" preset of CMakePresets.json, in build-san/) and runs the whole suite headless
# with leak detection: the first report of either sanitizer, or a leak, fails its test.
#
#   tools/sanitize.sh [-jN] [ctest arguments...]
#
# -jN (or -j N) limits the build and the test run to N jobs at once (default: every core);
# every other argument goes to ctest (for example -R Pairing). Leaks of the libraries the
# program uses, not of its own code, are listed in tools/lsan.supp. The fuzz targets of this
# build are libFuzzer programs: tools/fuzz.sh runs them from the same build-san/.
set -euo pipefail
cd "$(dirname "$0")/.."

script=sanitize.sh
# shellcheck source=tools/jobs-args.sh
source tools/jobs-args.sh "$@"
jobs=${jobs:-$(nproc)}

tools/install-deps.sh
build=build-san
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset sanitize -B "$build" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
# Every finding ends the test program at once, with its stack (symbolised by llvm-symbolizer).
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure -j "$jobs" ${ctest_args[@]+"${ctest_args[@]}"}
