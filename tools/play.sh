#!/usr/bin/env bash
# Builds Drommel and starts it. Installs only what building and playing need; the tests are
# not built unless this build folder was set up with them (tools/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh play
configure=(cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -f build/CMakeCache.txt ] || configure+=(-DBUILD_TESTING=OFF)
"${configure[@]}" >/dev/null
cmake --build build --target drommel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Drommel is built (build/game/drommel) but there is no display to show it on." >&2
  echo "Run it from a desktop session, or under Xvfb with DISPLAY set." >&2
  exit 1
fi
exec build/game/drommel "$@"
