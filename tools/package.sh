#!/usr/bin/env bash
# Builds the Debian package drommel_VERSION_ARCH.deb into build-package/ (a release build of
# the game alone). Install it with `sudo apt-get install ./build-package/drommel_*.deb`,
# remove it with `sudo apt-get remove drommel`.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh package
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
ls -l build-package/drommel_*.deb
