#!/usr/bin/env bash
# Fuzzes the cannon file reader, the backdrop reader, the PNG reader and the help document's
# markup with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, outside the main
# build.
#   tools/fuzz/run.sh [SECONDS]   (default 60, for each of the four)
# Builds into build-fuzz/, keeps the corpora in build-fuzz/corpus (seeded from Images/*.kav),
# build-fuzz/bmp-corpus (seeded with small paletted BMP files), build-fuzz/png-corpus
# (seeded from assets/*.png) and build-fuzz/help-corpus (the shipped help and deeply nested
# markup), and any crashing input in build-fuzz/artifacts/. Exits non-zero when a fuzzer finds one.
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_TO_RUN=${1:-60}

PACKAGES=(clang-14 libclang-rt-14-dev qt6-base-dev libpng-dev pkg-config)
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
mkdir -p "$OUT/corpus" "$OUT/bmp-corpus" "$OUT/png-corpus" "$OUT/artifacts"
PICTURES=(ui/picture.cpp ui/file_read.cpp ui/run_length_image.cpp ui/bmp_runs.cpp ui/png_read.cpp)

# build NAME SOURCES...: rebuilds build-fuzz/NAME when a source or header is newer.
build() {
  local name=$1
  shift
  if [ ! -x "$OUT/$name" ] || [ -n "$(find "$@" cannons/*.h ui/*.h -newer "$OUT/$name")" ]; then
    echo "Building $OUT/$name"
    # shellcheck disable=SC2046
    clang++-14 -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
      -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
      -I. $(pkg-config --cflags Qt6Gui) "$@" $(pkg-config --libs Qt6Gui libpng) -o "$OUT/$name"
  fi
}
build cannon_file_fuzzer tools/fuzz/cannon_file_fuzzer.cpp cannons/cannon_file.cpp \
  cannons/cannon_format.cpp cannons/windows1251.cpp "${PICTURES[@]}"
build bmp_runs_fuzzer tools/fuzz/bmp_runs_fuzzer.cpp "${PICTURES[@]}"
build png_read_fuzzer tools/fuzz/png_read_fuzzer.cpp ui/png_read.cpp
build help_document_fuzzer tools/fuzz/help_document_fuzzer.cpp ui/help_markup.cpp
cp Images/*.kav "$OUT/corpus/"
# The shipped PNG files are small, and every kind the game has: paletted, grey, with texts.
cp assets/*.png "$OUT/png-corpus/"
# Seeds: 4- and 8-bit paletted pictures of odd sizes, as Qt writes them and as the game ships
# them (made small, so the fuzzer can change every byte).
QT_QPA_PLATFORM=offscreen python3 - "$OUT/bmp-corpus" <<'PY'
import struct, sys
def bmp(w, h, bits, colours, index):
    stride = (w * bits + 31) // 32 * 4
    at = 14 + 40 + 4 * colours
    rows = b""
    for y in reversed(range(h)):
        row = bytearray(stride)
        for x in range(w):
            i = index(x, y)
            if bits == 8:
                row[x] = i
            else:
                row[x // 2] |= (i << 4) if x % 2 == 0 else (i & 15)
        rows += bytes(row)
    head = b"BM" + struct.pack("<IIIIiiHHIIiiII", at + len(rows), 0, at, 40, w, h, 1, bits, 0,
                               len(rows), 2835, 2835, colours, 0)
    palette = b"".join(struct.pack("<I", (i * 0x0b3d71) & 0xffffff) for i in range(colours))
    return head + palette + rows
seeds = {
    "panels4.bmp": bmp(13, 9, 4, 16, lambda x, y: (x // 3 + y // 4) % 16),
    "bands8.bmp": bmp(10, 7, 8, 256, lambda x, y: (y // 2) * 40 % 256),
    "short4.bmp": bmp(17, 5, 4, 3, lambda x, y: (x * y) % 5),
}
for name, data in seeds.items():
    open(sys.argv[1] + "/" + name, "wb").write(data)
PY

# The shipped help, and tables, lists and emphasis nested far deeper than any help needs.
mkdir -p "$OUT/help-corpus"
cp assets/help/drommel.hlp "$OUT/help-corpus/"
python3 -c 'import sys; [open(sys.argv[1] + "/" + n, "w").write(u * k + "x") for n, u, k in
  [("tables30", "<table><tr><td>", 30), ("tables3000", "<table><tr><td>", 3000),
   ("lists", "<ul><li>", 2000), ("bold", "<b>", 5000), ("spans", "<td colspan=999>", 500)]]' \
  "$OUT/help-corpus"

# Qt keeps caches for the life of the process: leaks are not what this looks for.
# -rss_limit_mb bounds what one input may cost; -timeout catches a hang.
fuzz() {
  local name=$1 corpus=$2
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    "$OUT/$name" "$corpus" -artifact_prefix="$OUT/artifacts/" \
    -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1
}
fuzz cannon_file_fuzzer "$OUT/corpus"
fuzz bmp_runs_fuzzer "$OUT/bmp-corpus"
fuzz png_read_fuzzer "$OUT/png-corpus"
fuzz help_document_fuzzer "$OUT/help-corpus"
