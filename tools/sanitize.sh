#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test against that build, the end-to-end ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" >/dev/null
cmake --build build-asan
# With no session bus, libdbus (through SDL's audio start) forks to launch one and allocates in
# the child before exec; under AddressSanitizer that child can wait forever on the allocator's
# lock, left behind after the test. A bus address that cannot connect keeps it from forking.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/drommel-tests}
# Qt and fontconfig keep caches for the life of the process: leaks are not what this looks for.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure "$@"
