#!/usr/bin/env bash
# The Debian package made from this build: its name, its control fields (the libraries from
# dpkg-shlibdeps and the fonts), its files in the Debian layout under /usr, and the same bytes
# when it is made again. Usage: package_test.sh BUILD_DIR VERSION SOURCE_DIR
set -uo pipefail
BUILD=$1
VERSION=$2
SOURCE=$3
WORK=$(mktemp -d /tmp/drommel-deb.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/test.sh installs it)"; exit 1; }
done
# Time stamps come from the last commit and the umask is Debian's, as in tools/package.sh.
umask 0022
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$SOURCE" log -1 --format=%ct 2>/dev/null || echo 1797033600)}
export SOURCE_DATE_EPOCH
cpack -G DEB -B "$WORK" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
    { echo "FAIL: cpack failed"; cat "$WORK/cpack.log"; exit 1; }
debs=("$WORK"/drommel_"$VERSION"_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no drommel_${VERSION}_ARCH.deb in: $(ls "$WORK")"; exit 1; }
DEB=${debs[0]}

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = drommel ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "version '$(field Version)'"
[ "$(field Section)" = games ] || fail "section '$(field Section)'"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libsdl2-2.0-0 libc6 fonts-dejavu-core fonts-liberation2; do
    [[ ",$depends" == *", $needed"* || "$depends" == "$needed"* ]] || fail "Depends lacks $needed: $depends"
done
recommends=$(field Recommends)
[[ ", $recommends," == *", qt6-wayland,"* ]] || fail "Recommends lacks qt6-wayland: $recommends"

dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/files"
for f in /usr/games/drommel /usr/share/games/drommel/drommel.hlp /usr/share/games/drommel/assets/icon.png \
    /usr/share/games/drommel/Sound/sel.wav /usr/share/applications/net.drommel.Drommel.desktop \
    /usr/share/metainfo/net.drommel.Drommel.metainfo.xml /usr/share/man/man6/drommel.6.gz \
    /usr/share/icons/hicolor/256x256/apps/net.drommel.Drommel.png \
    /usr/share/icons/hicolor/scalable/apps/net.drommel.Drommel.svg /usr/share/doc/drommel/copyright \
    /usr/share/doc/drommel/changelog.gz /usr/games/drommel-kav /usr/share/man/man6/drommel-kav.6.gz; do
    grep -qx "$f" "$WORK/files" || fail "not in the package: $f"
done
outside=$(grep -v '^/usr/\(games\|share\)\(/\|$\)' "$WORK/files" | grep -vx '/usr/' || true)
[ -z "$outside" ] || fail "files outside /usr/games and /usr/share: $outside"
# Stripped: no debugging sections in the packaged program.
dpkg-deb -x "$DEB" "$WORK/root"
if readelf -S "$WORK/root/usr/games/drommel" | grep -q '\.debug_'; then fail "the packaged program is not stripped"; fi
# The manual pages name the folders the package puts things in, whatever prefix the build had.
for page in drommel drommel-kav; do
    zcat "$WORK/root/usr/share/man/man6/$page.6.gz" | grep -qx '\.I /usr/share/games/drommel\(/Images\)\?' ||
        fail "$page(6) does not name /usr/share/games/drommel: $(zcat "$WORK/root/usr/share/man/man6/$page.6.gz" | grep -A1 '^\.TP' | grep share)"
done

# Nothing in the programs that tells one build from another: no compiler versions, no folder of
# the machine that built them.
for program in drommel drommel-kav; do
    ! readelf -S "$WORK/root/usr/games/$program" | grep -q '\.comment' || fail "$program has a .comment section"
    # A sanitized build, never shipped, names its source files for its reports.
    if readelf -d "$WORK/root/usr/games/$program" | grep -q 'libasan'; then
        echo "$program is built with AddressSanitizer: its source paths are not looked for" >&2
        continue
    fi
    for path in "$BUILD" "$SOURCE"; do
        ! grep -qaF "$(realpath "$path")" "$WORK/root/usr/games/$program" || fail "$program holds the path $path"
    done
done
[ ! -e "$WORK/root/usr/share/games/drommel/Images/README.txt" ] || fail "Images/README.txt is shipped as data"
# Every file carries the commit's time.
other_times=$(dpkg-deb --fsys-tarfile "$DEB" | tar -tv --full-time | awk '{print $4 " " $5}' | sort -u |
    grep -vx "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
[ -z "$other_times" ] || fail "files dated other than the last commit: $other_times"

# Made again from the same build, later and in another time zone (so with every file installed
# afresh and the manual pages made anew): the same bytes. Two builds from clean folders differ
# from this only in the compiler's output, which holds no path or time (checked above).
mkdir "$WORK/again"
(TZ=Asia/Vladivostok LC_ALL=C.UTF-8 cpack -G DEB -B "$WORK/again" \
    --config "$BUILD/CPackConfig.cmake" >"$WORK/again.log" 2>&1) || fail "the second cpack failed"
cmp -s "$DEB" "$WORK/again/$(basename "$DEB")" ||
    fail "the package made twice differs: $(cmp "$DEB" "$WORK/again/$(basename "$DEB")" 2>&1)"

[ "$failures" = 0 ] || exit 1
echo "package $(basename "$DEB") is complete ($(stat -c %s "$DEB") bytes)"
