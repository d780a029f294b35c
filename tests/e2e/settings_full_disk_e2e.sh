#!/usr/bin/env bash
# The settings folder on a full disk: "Options" -> "Применить" says the settings were not
# saved, "Отмена" keeps its caption (nothing was saved to close over), and the settings file
# is left byte for byte.
source "$(dirname "$0")/e2e_lib.sh"

skip() {
    echo "SKIPPED: $*"
    exit 77
}
CONFIG=$WORK/config
mkdir -p "$CONFIG"
[ "$(id -u)" = 0 ] || skip "a small file system for the settings needs root to mount"
mount -t tmpfs -o size=64k drommel-full "$CONFIG" 2>"$WORK/mount.log" ||
    skip "tmpfs cannot be mounted here: $(cat "$WORK/mount.log")"
cleanup_mounted() {
    local status=$?
    if [ -n "$GPID" ]; then
        kill "$GPID" 2>/dev/null || true
        wait "$GPID" 2>/dev/null || true
        GPID=""
    fi
    umount "$CONFIG" 2>/dev/null || umount -l "$CONFIG" 2>/dev/null || true
    cleanup "$status"
}
trap cleanup_mounted EXIT

INI=$CONFIG/Drommel/Drommel.ini
mkdir -p "$CONFIG/Drommel"
# Written by hand: any save would change its bytes.
printf '; my keys\n[Controls]\nK1U = 65\n\n[Game]\nSound=1\n' >"$INI"
cp "$INI" "$WORK/before.ini"
dd if=/dev/zero of="$CONFIG/filler" bs=4k 2>/dev/null || true # the disk is full now

start_xvfb
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
click_at "$MENU" 400 316 # Options
OPTS=$(wait_window "Дроммели: Options")
wait_painted "$OPTS" options 285 420 # OK
BK=105x41+344+400 # "Отмена"
convert "$SHOTS/options.png" -crop $BK +repage "$SHOTS/cancel-before.png"
[ -z "$(window_id Drommel)" ] || fail "a message box came before Применить"

click_at "$OPTS" 509 420 # Применить
BOX=$(wait_window "Drommel")
box_painted() {
    import -window root "$SHOTS/box.png"
    eval "$(xdotool getwindowgeometry --shell "$BOX")"
    # The box's own grey face, not the options screen behind it.
    [ "$(convert "$SHOTS/box.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage -fuzz 10% \
        -fill black -opaque '#efefef' -format '%[fx:int(100*(1-mean))]' info:)" -gt 40 ]
}
wait_for "the message box to be painted" 100 box_painted
cmp -s "$WORK/before.ini" "$INI" || fail "the settings file changed: $(od -c "$INI" | head)"
grep -q "Drommel.ini: cannot write: .*; the settings are not saved" "$WORK/game.log" ||
    fail "the game did not say why: $(cat "$WORK/game.log")"
[ -z "$(ls -A "$CONFIG/Drommel" | grep -vx Drommel.ini)" ] ||
    fail "the failed save left files: $(ls -A "$CONFIG/Drommel")"

xdotool windowfocus "$BOX"
xdotool key Return
wait_for "the message box to close" 100 window_gone 'Drommel'
xdotool mousemove --window "$OPTS" 5 5
# The screen repaints where the box was a moment after it closed: looked at until it has.
cancel_as_before() {
    shot "$OPTS" after
    convert "$SHOTS/after.png" -crop $BK +repage "$SHOTS/cancel-after.png"
    differ=$(compare -metric AE "$SHOTS/cancel-before.png" "$SHOTS/cancel-after.png" null: 2>&1 || true)
    [ "$differ" = 0 ]
}
wait_for_quiet 40 cancel_as_before || fail "the cancel button changed after a failed save ($differ pixels)"
cmp -s "$WORK/before.ini" "$INI" || fail "the settings file changed"
echo "settings full disk e2e passed"
