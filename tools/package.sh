#!/usr/bin/env bash
# Builds the Debian package drommel_VERSION_ARCH.deb into build-package/ (a release build of
# the game alone, with Debian's hardening flags). Install it with
# `sudo apt-get install ./build-package/drommel_*.deb`, remove it with `sudo apt-get remove drommel`.
#
# Two runs from the same commit give the same bytes: every time stamp in the package is the
# last commit's (SOURCE_DATE_EPOCH, which cpack reads), the compressed files carry none, and
# the programs hold no path of the machine that built them (-ffile-prefix-map) and no compiler
# version (.comment). --clean starts from an empty build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh package
if [ "${1:-}" = --clean ]; then rm -rf build-package; fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
# The modes of the package's members follow the umask: Debian's.
umask 0022
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    "${launcher[@]}" >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
ls -l build-package/drommel_*.deb
