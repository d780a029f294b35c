#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test against that build, the end-to-end ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" >/dev/null
cmake --build build-asan
# Qt and fontconfig keep caches for the life of the process: leaks are not what this looks for.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure "$@"
