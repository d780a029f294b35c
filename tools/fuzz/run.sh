#!/usr/bin/env bash
# Fuzzes the cannon file reader, the backdrop reader, the PNG reader, the sound cue reader, the
# help document's markup and the decoder of network packets with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer,
# outside the main build.
#   tools/fuzz/run.sh [SECONDS [NAME...]]   (default 60, for each of the six, or each one named,
#                                            such as protocol_fuzzer)
# Builds into build-fuzz/, keeps the corpora in build-fuzz/corpus (seeded from Images/*.kav and
# a few damaged cannon files made below), build-fuzz/bmp-corpus (seeded with small paletted BMP
# files), build-fuzz/png-corpus (seeded from assets/*.png), build-fuzz/cue-corpus (seeded from
# Sound/*.wav and WAV headers that promise too much) and build-fuzz/help-corpus (the shipped help
# and deeply nested markup), build-fuzz/net-corpus (packets recorded from two games in a network
# battle by the net tests, when build/ has them, and one of each kind made below), and any
# crashing input in build-fuzz/artifacts/. Exits non-zero when
# a fuzzer finds one.
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_TO_RUN=${1:-60}
ONLY=("${@:2}")
# wanted NAME: no names were given, or NAME is one of them.
wanted() {
  [ ${#ONLY[@]} -eq 0 ] && return 0
  local n
  for n in "${ONLY[@]}"; do [ "$n" = "$1" ] && return 0; done
  return 1
}

PACKAGES=(clang-14 libclang-rt-14-dev qt6-base-dev libpng-dev libsdl2-dev pkg-config)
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
mkdir -p "$OUT/corpus" "$OUT/bmp-corpus" "$OUT/png-corpus" "$OUT/cue-corpus" "$OUT/artifacts"
PICTURES=(ui/pictures/picture.cpp ui/pictures/icon_file.cpp ui/files/file_read.cpp ui/pictures/run_length_image.cpp ui/pictures/bmp_runs.cpp
  ui/pictures/png_read.cpp)

# build NAME SOURCES...: rebuilds build-fuzz/NAME when a source or header is newer.
build() {
  local name=$1
  shift
  wanted "$name" || return 0
  if [ ! -x "$OUT/$name" ] || [ -n "$(find "$@" cannons/*.h ui/*/*.h -newer "$OUT/$name")" ]; then
    echo "Building $OUT/$name"
    # shellcheck disable=SC2046
    clang++-14 -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
      -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
      -I. $(pkg-config --cflags Qt6Gui sdl2) "$@" $(pkg-config --libs Qt6Gui libpng sdl2) -o "$OUT/$name"
  fi
}
build cannon_file_fuzzer tools/fuzz/cannon_file_fuzzer.cpp cannons/cannon_file.cpp \
  cannons/cannon_format.cpp cannons/windows1251.cpp ui/model/texts.cpp "${PICTURES[@]}"
build bmp_runs_fuzzer tools/fuzz/bmp_runs_fuzzer.cpp "${PICTURES[@]}"
build png_read_fuzzer tools/fuzz/png_read_fuzzer.cpp ui/pictures/png_read.cpp
build cue_file_fuzzer tools/fuzz/cue_file_fuzzer.cpp ui/sound/cue_file.cpp ui/files/file_read.cpp
build help_document_fuzzer tools/fuzz/help_document_fuzzer.cpp ui/files/help_markup.cpp
build protocol_fuzzer tools/fuzz/protocol_fuzzer.cpp net/protocol.cpp
cp Images/*.kav "$OUT/corpus/"
# Seeds of files that once held the game: a name far over its bound, and a picture that is a
# progressive JPEG repeating one scan (each repeat a pass of the decoder over the picture).
python3 - "$OUT/corpus" <<'PY'
import struct, sys
def sized(b):
    return struct.pack("<i", len(b)) + b
def cannon(name, second, left, right):
    return sized(name) + sized(second) + struct.pack("<ii", len(left), len(right)) + left + right
def segment(marker, body):
    return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
def scan_bomb(side, repeats):
    # One Huffman code of one bit in each table: a DC difference of 0, a run of 16384 empty blocks.
    table = lambda cls, symbol: bytes([cls, 1]) + bytes(15) + bytes([symbol])
    blocks = ((side + 7) // 8) ** 2
    out = b"\xff\xd8" + segment(0xdb, bytes(1) + b"\x01" * 64)
    out += segment(0xc2, b"\x08" + struct.pack(">HH", side, side) + b"\x01\x01\x11\x00")
    out += segment(0xc4, table(0x00, 0x00)) + segment(0xc4, table(0x10, 0xe0))
    out += segment(0xda, b"\x01\x01\x00\x00\x00\x00") + bytes(blocks // 8)
    if blocks % 8:
        out += bytes([0xff >> (blocks % 8)])
    out += (segment(0xda, b"\x01\x01\x00\x01\x3f\x00") + b"\x00\x01") * repeats
    return out + b"\xff\xd9"
icon = open(sys.argv[1] + "/01_edinorog.kav", "rb").read()[-4286:]
seeds = {
    "long-name.kav": cannon(b"x" * 300000, b"", icon, icon),
    "name-at-bound.kav": cannon(b"x" * 256, b"y" * 257, icon, icon),
    "scan-bomb.kav": cannon(b"Bomb", b"", scan_bomb(1024, 60000), icon),
}
for name, data in seeds.items():
    open(sys.argv[1] + "/" + name, "wb").write(data)
PY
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
cp Sound/*.wav "$OUT/cue-corpus/"
# Seeds: headers whose rate or length makes a small file a cue of hours once converted (8-bit
# mono at 1, 100 and 1000 Hz), rates no card plays, and a data length far beyond the file.
python3 - "$OUT/cue-corpus" <<'PY'
import struct, sys
def wav(rate, bits, data, declared=None):
    declared = len(data) if declared is None else declared
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block & 0xffffffff, block, bits)
    return (b"RIFF" + struct.pack("<I", min(36 + declared, 0xffffffff)) + b"WAVEfmt " +
            struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", declared) + data)
ramp = bytes((128 + i % 64) for i in range(60000))
seeds = {
    "rate1.wav": wav(1, 8, ramp), "rate100.wav": wav(100, 8, ramp),
    "rate1000.wav": wav(1000, 8, ramp), "rate1-short.wav": wav(1, 8, ramp[:20]),
    "rate-giga.wav": wav(1000000000, 8, ramp[:4096]), "rate-max.wav": wav(0x7fffffff, 16, ramp[:4096]),
    "declared-4g.wav": wav(22050, 16, ramp[:4096], 0xfffffff0),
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

# Packets as two games send them in a network battle, recorded by the net tests' duel.
mkdir -p "$OUT/net-corpus"
if [ -x build/tests/net_tests ]; then
  DROMMEL_RECORD_PACKETS="$PWD/$OUT/net-corpus" QT_QPA_PLATFORM=offscreen \
    build/tests/net_tests --gtest_filter='*Record*' >/dev/null || true
fi
# And one of each kind by hand, with a hello at its bounds.
python3 - "$OUT/net-corpus" <<'PY'
import struct, sys
def head(kind): return b"DM\x01" + bytes([kind])
def field(b): return struct.pack("<H", len(b)) + b
icon = open("Images/01_edinorog.kav", "rb").read()[-4286:]
seeds = {
    "hello": head(1) + field(b"0.3.0") + field("Единорог".encode()) + field(icon) + field(icon),
    "hello-bounds": head(1) + field(b"9" * 32) + field(b"x" * 512) + field(b"") + field(b""),
    "start": head(2) + struct.pack("<QBhh", 12345, 3, 1, 3),
    "inputs": head(3) + struct.pack("<IIB", 40, 37, 5) + bytes([0, 1, 2, 4, 7]),
    "checksum": head(4) + struct.pack("<IQ", 1200, 0xFEEDFACE),
    "bye": head(6) + b"\x00",
    "query": head(7),
    "here": head(8) + struct.pack("<H", 27960) + field("Дроммели".encode()),
    "hello-next-protocol": b"DM\x02\x01" + field(b"0.4.0") + b"\xff\xff",
}
for name, data in seeds.items():
    open(sys.argv[1] + "/" + name, "wb").write(data)
PY

# Qt keeps caches for the life of the process: leaks are not what this looks for.
# -rss_limit_mb bounds what one input may cost; -timeout catches a hang.
# fuzz NAME CORPUS [MAX_LEN [ARGS...]]: MAX_LEN, the largest input tried, 64 KiB unless given;
# further arguments go to the fuzzer as they are.
fuzz() {
  local name=$1 corpus=$2 max_len=${3:-65536}
  shift $(($# < 3 ? 2 : 3))
  wanted "$name" || return 0
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    "$OUT/$name" "$corpus" -artifact_prefix="$OUT/artifacts/" \
    -max_total_time="$SECONDS_TO_RUN" -max_len="$max_len" -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 "$@"
}
# Cannon files reach a megabyte: long names and pictures that cost a decoder long work.
fuzz cannon_file_fuzzer "$OUT/corpus" 1048576
fuzz bmp_runs_fuzzer "$OUT/bmp-corpus"
fuzz png_read_fuzzer "$OUT/png-corpus"
# The reader names each refused cue on standard error: kept quiet here (crashes still show).
fuzz cue_file_fuzzer "$OUT/cue-corpus" 65536 -close_fd_mask=2
fuzz help_document_fuzzer "$OUT/help-corpus"
# A packet is at most the largest hello.
fuzz protocol_fuzzer "$OUT/net-corpus" 66100
