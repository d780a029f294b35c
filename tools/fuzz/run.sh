#!/usr/bin/env bash
# Fuzzes the cannon file reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, outside the main build.
#   tools/fuzz/run.sh [SECONDS]   (default 60)
# Builds into build-fuzz/, keeps its corpus in build-fuzz/corpus (seeded from Images/*.kav)
# and any crashing input in build-fuzz/artifacts/. Exits non-zero when the fuzzer finds one.
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_TO_RUN=${1:-60}

PACKAGES=(clang-14 libclang-rt-14-dev qt6-base-dev pkg-config)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

OUT=build-fuzz
mkdir -p "$OUT/corpus" "$OUT/artifacts"
SOURCES=(tools/fuzz/cannon_file_fuzzer.cpp cannons/cannon_file.cpp cannons/cannon_format.cpp
         cannons/windows1251.cpp ui/picture.cpp ui/file_read.cpp)
# Rebuild only when a source is newer than the fuzzer.
if [ ! -x "$OUT/cannon_file_fuzzer" ] || [ -n "$(find "${SOURCES[@]}" cannons/*.h ui/picture*.h ui/file_read.h -newer "$OUT/cannon_file_fuzzer")" ]; then
  echo "Building $OUT/cannon_file_fuzzer"
  # shellcheck disable=SC2046
  clang++-14 -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I. $(pkg-config --cflags Qt6Gui) "${SOURCES[@]}" $(pkg-config --libs Qt6Gui) \
    -o "$OUT/cannon_file_fuzzer"
fi
cp Images/*.kav "$OUT/corpus/"

# Qt keeps caches for the life of the process: leaks are not what this looks for.
# -rss_limit_mb bounds what one input may cost; -timeout catches a hang.
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
  "$OUT/cannon_file_fuzzer" "$OUT/corpus" -artifact_prefix="$OUT/artifacts/" \
  -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1
