#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Usage: ./test.sh [-jN] [ctest arguments...]
#   -jN (or -j N) limits both the build and the test run to N jobs at once; every other
#   argument goes to ctest (for example -R pattern).
set -euo pipefail
cd "$(dirname "$0")"

jobs=""
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j)
      [ $# -ge 2 ] || { echo "test.sh: -j needs a number" >&2; exit 2; }
      jobs="$2"; shift 2 ;;
    -j*)
      jobs="${1#-j}"; shift ;;
    *)
      ctest_args+=("$1"); shift ;;
  esac
done
if [ -n "$jobs" ] && ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: -j takes a whole number of jobs, not '$jobs'" >&2
  exit 2
fi

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ -n "$jobs" ]; then
  cmake --build build -j "$jobs"
else
  cmake --build build
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "${jobs:-$(nproc)}" ${ctest_args[@]+"${ctest_args[@]}"}
