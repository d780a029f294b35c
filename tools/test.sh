#!/usr/bin/env bash
# Builds Drommel with its tests and runs every test, the end-to-end ones under Xvfb included.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure --timeout 300 "$@"
