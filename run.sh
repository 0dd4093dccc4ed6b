#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder build/program and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# Configure once; after that the build itself re-runs CMake when a CMakeLists.txt or a globbed
# folder changes, so a start on a built tree does no work before the program runs.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target quorvantel
exec build/program/quorvantel "$@"
