#!/usr/bin/env bash
# Builds Pictavo and starts it. Arguments are handed to the application as items to open.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTAVO_TESTS=OFF -DPICTAVO_BENCH=OFF >/dev/null
cmake --build build --target pictavo -j"$(nproc)"
exec build/pictavo "$@"
