#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Usage: ./test.sh [-jN] [ctest arguments...]
#   -jN (or -j N) limits both the build and the test run to N jobs at once; every other
#   argument goes to ctest (for example -R pattern).
set -euo pipefail
cd "$(dirname "$0")"

script=test.sh
# shellcheck source=tools/jobs-args.sh
source tools/jobs-args.sh "$@"

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ -n "$jobs" ]; then
  cmake --build build -j "$jobs"
else
  cmake --build build
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "${jobs:-$(nproc)}" ${ctest_args[@]+"${ctest_args[@]}"}
