#!/usr/bin/env bash
# The cannon tool as a player uses it: make a cannon file from pictures, check it, and the
# refusals (a name Windows-1251 cannot hold, an existing file, a damaged file).
# Usage: kavtool_test.sh DROMMEL_KAV SOURCE_DIR VERSION
set -u
KAV=$1
SRC=$2
VERSION=$3
# The tool speaks the locale's language: Russian here, whatever the machine's own, but where
# a case names another.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_status() { # WANT WHAT COMMAND...
    local want=$1 what=$2
    shift 2
    "$@" >"$T/out" 2>&1
    local got=$?
    [ "$got" = "$want" ] || fail "$what: exit status $got, expected $want; output: $(cat "$T/out")"
}
expect_output() { # WHAT TEXT
    grep -qF -- "$2" "$T/out" || fail "$1: no \"$2\" in: $(cat "$T/out")"
}

LEFT=$SRC/assets/kavPly1.png
RIGHT=$SRC/assets/kavPly2.png
BIG=$SRC/assets/backdrop_start.bmp

# make, then check: both names and both 32 × 32 pictures come back.
expect_status 0 "make" "$KAV" make "$T/grom" --name "Гром" --second "Ёж №2" --left "$LEFT" --right "$RIGHT"
[ -f "$T/grom.kav" ] || fail "make did not add .kav"
expect_status 0 "check of a made file" "$KAV" check "$T/grom.kav"
expect_output "check" "Имя пушки: Гром"
expect_output "check" "Второе имя: Ёж №2"
expect_output "check" "Левая картинка: 32 × 32 (ICO"
expect_output "check" "Правая картинка: 32 × 32 (ICO"
expect_output "check" "Файл в порядке."
# The name is stored as 4 bytes of Windows-1251 after its length.
[ "$(head -c 8 "$T/grom.kav" | od -An -tx1 | tr -d ' \n')" = "04000000c3f0eeec" ] ||
    fail "name bytes: $(head -c 8 "$T/grom.kav" | od -An -tx1)"

# Without --right the right picture is the left one mirrored; a big picture is brought to 32 × 32.
expect_status 0 "make from an 800 × 600 picture" "$KAV" make "$T/big.kav" --name Big --second "" --left "$BIG"
expect_output "make from a big picture" "800 × 600 приведена к 32 × 32"
expect_status 0 "check of a scaled cannon" "$KAV" check "$T/big.kav"
expect_output "check of a scaled cannon" "Правая картинка: 32 × 32"

# Names that Windows-1251 cannot hold are refused and nothing is written.
expect_status 1 "a Chinese name" "$KAV" make "$T/cn.kav" --name "大炮" --second "" --left "$LEFT"
expect_output "a Chinese name" "Windows-1251"
[ ! -e "$T/cn.kav" ] || fail "a refused cannon was written"
# So are names longer than the game reads (256 letters).
expect_status 1 "a name of 257 letters" "$KAV" make "$T/long.kav" --name "$(printf 'ж%.0s' $(seq 257))" --second "" --left "$LEFT"
expect_output "a name of 257 letters" "Имя пушки длиннее 256 знаков (257)"
[ ! -e "$T/long.kav" ] || fail "a cannon with a long name was written"

# An existing file is kept unless --force.
cp "$T/grom.kav" "$T/before"
expect_status 1 "overwrite" "$KAV" make "$T/grom.kav" --name X --second Y --left "$LEFT"
expect_output "overwrite" "--force"
cmp -s "$T/before" "$T/grom.kav" || fail "an existing cannon was overwritten"
expect_status 0 "--force" "$KAV" make "$T/grom.kav" --name X --second Y --left "$LEFT" --force
cmp -s "$T/before" "$T/grom.kav" && fail "--force did not replace the file"

# The disk fills while the file is written (a file-size limit stands for it; the signal it
# sends is ignored, so the write fails as on a full disk): the tool says so and fails, and the
# old file stays byte for byte, with nothing left beside it.
cp "$T/grom.kav" "$T/good"
full_disk() { bash -c 'trap "" XFSZ; ulimit -f 4; exec "$@"' full_disk "$@"; } # 4 KiB a file
expect_status 1 "make --force on a full disk" full_disk "$KAV" make "$T/grom.kav" --name Z --second W --left "$LEFT" --force
expect_output "make --force on a full disk" "не удаётся записать"
grep -q "записано" "$T/out" && fail "a failed write was reported as written: $(cat "$T/out")"
cmp -s "$T/good" "$T/grom.kav" || fail "a failed write changed the cannon file"
[ -z "$(ls -A "$T" | grep '^\.')" ] || fail "a failed write left files: $(ls -A "$T")"

# A named pipe given as a picture is refused at once, not waited on.
mkfifo "$T/pipe.png"
expect_status 1 "a named pipe as --left" timeout 10 "$KAV" make "$T/pipe.kav" --name A --second B --left "$T/pipe.png"
expect_output "a named pipe as --left" "не обычный файл"
expect_status 1 "a named pipe as --right" timeout 10 "$KAV" make "$T/pipe.kav" --name A --second B --left "$LEFT" --right "$T/pipe.png"
expect_output "a named pipe as --right" "«$T/pipe.png» не читается"
[ ! -e "$T/pipe.kav" ] || fail "a cannon was made from a named pipe"

# --user writes into the player's cannon folder, making it.
XDG_DATA_HOME=$T/data expect_status 0 "--user" "$KAV" make mine --user --name "Моя" --second "" --left "$LEFT"
[ -f "$T/data/drommel/Images/mine.kav" ] || fail "--user: no $T/data/drommel/Images/mine.kav"
HOME=$T/home XDG_DATA_HOME= expect_status 0 "--user without XDG_DATA_HOME" "$KAV" make mine --user --name A --second B --left "$LEFT"
[ -f "$T/home/.local/share/drommel/Images/mine.kav" ] || fail "--user: nothing in ~/.local/share"

# Damaged files: the tool says what is wrong and exits non-zero.
head -c 40 "$T/before" >"$T/cut.kav"
expect_status 1 "check of a cut file" "$KAV" check "$T/cut.kav"
expect_output "check of a cut file" "Имя пушки: Гром"
expect_output "check of a cut file" "«cut.kav»"
expect_output "check of a cut file" "выходит за конец файла"
expect_status 1 "check of a missing file" "$KAV" check "$T/none.kav"
expect_output "check of a missing file" "файл не найден"

# A file the game loads but whose pictures are not 32 × 32: check says so and fails.
# le32 N: N as four little-endian bytes, written as printf escapes.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
if convert -size 16x24 xc:red "ICO:$T/small.ico" 2>/dev/null; then
    n=$(stat -c %s "$T/small.ico")
    { printf "$(le32 5)Small$(le32 0)$(le32 "$n")$(le32 "$n")"; cat "$T/small.ico" "$T/small.ico"; } >"$T/small.kav"
    expect_status 1 "check of 16 × 24 pictures" "$KAV" check "$T/small.kav"
    expect_output "check of 16 × 24 pictures" "Левая картинка: 16 × 24"
    expect_output "check of 16 × 24 pictures" "не 32 × 32"
else
    fail "ImageMagick's convert is needed to make a 16 × 24 icon"
fi

# Usage.
expect_status 0 "--help" "$KAV" --help
expect_output "--help" "drommel-kav make"
for flag in --version -v; do
    expect_status 0 "$flag" "$KAV" "$flag"
    [ "$(cat "$T/out")" = "drommel-kav $VERSION" ] || fail "$flag printed: $(cat "$T/out")"
done
expect_status 2 "no command" "$KAV"
expect_status 2 "unknown option" "$KAV" make "$T/x.kav" --colour red
expect_status 2 "make without a picture" "$KAV" make "$T/x.kav" --name A --second B

# With an English locale, no Russian word in the help, the refusals or a check.
cyrillic() { LC_ALL=C grep -q $'[\xd0\xd1]' "$T/out"; }
expect_status 0 "--help in English" env LANG=en_US.UTF-8 "$KAV" --help
cyrillic && fail "--help in English has Russian words: $(cat "$T/out")"
expect_output "--help in English" "cannons for the game Drommel"
expect_status 2 "no command in English" env LANG=en_US.UTF-8 "$KAV"
expect_output "no command in English" "no command given"
cyrillic && fail "a refusal in English has Russian words: $(cat "$T/out")"
expect_status 0 "check in English" env LANG=de_DE.UTF-8 "$KAV" check "$T/big.kav"
expect_output "check in English" "Right picture: 32 × 32"
expect_status 1 "check of a missing file in English" env LANG=en_US.UTF-8 "$KAV" check "$T/none.kav"
expect_output "check of a missing file in English" "Error in the cannon file “none.kav”: file not found."
cyrillic && fail "a check in English has Russian words: $(cat "$T/out")"
expect_status 0 "LANGUAGE=ru on an English locale" env LANG=en_US.UTF-8 LANGUAGE=ru "$KAV" --help
expect_output "LANGUAGE=ru on an English locale" "пушки для игры «Дроммели»"

[ "$failures" = 0 ] && echo "kavtool: all checks passed"
exit $((failures > 0))
