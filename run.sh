#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder build/program and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quorvantel
exec build/program/quorvantel "$@"
