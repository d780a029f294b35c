#!/usr/bin/env bash
# On a 2560 x 1600 screen whose desktop asks for 2x (Xft.dpi 192) the game opens at 2x: a click
# in the middle of a round button works and one in its corner misses; the battle's spark sits
# where it does at 1x, each pixel a 2 x 2 square; F11 gives the whole screen and Alt+Enter the
# window back while the battle goes on; Shift+F11's scale is kept for the next run; the window
# manager's maximise is the whole screen too, and F11 leaves it.
source "$(dirname "$0")/e2e_lib.sh"
command -v openbox >/dev/null || { echo "openbox missing: skipped"; exit 77; }
command -v wmctrl >/dev/null || { echo "wmctrl missing: skipped"; exit 77; }

XVFB_SCREEN=2560x1600x24 start_xvfb
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
openbox >"$WORK/openbox.log" 2>&1 &
WM=$!
trap 'status=$?; kill $WM 2>/dev/null || true; cleanup $status' EXIT
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for "the window manager" 100 wm_ready
start_game

size_of() { xdotool getwindowgeometry "$1" | awk '/Geometry/ { print $2 }'; }
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu2x 716 472
[ "$(size_of "$MENU")" = 1588x1150 ] || fail "the menu is $(size_of "$MENU"), not 1588x1150"
expect_full_menu_at() { # the red headline, in the top 400 rows at 2x
    local reds
    reds=$(convert "$SHOTS/$1.png" -crop 1588x400+0+0 -fx '(r>0.55 && g<0.3 && b<0.3) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:)
    [ "$reds" -gt 2000 ] || fail "no red headline at 2x in $1 ($reds red pixels)"
}
expect_full_menu_at menu2x

# "Play Game" is 105 x 41 pixels at 348, 216: at 2x from 696, 432 to 906, 514. Its corner is
# inside the widget's square but outside the ellipse.
click_at "$MENU" 699 435
wait_for_quiet 20 window_id "Дроммели: SinglePlayer" && fail "a click in the button's corner worked"
click_at "$MENU" 801 473
MODE=$(wait_window "Дроммели: SinglePlayer")
wait_painted "$MODE" mode2x 956 592
click_at "$MODE" 956 592 # BlindPlayer
BATTLE=$(wait_window "Дроммели: Бой")
xdotool mousemove --window "$BATTLE" 10 10
xdotool windowactivate --sync "$BATTLE" 2>/dev/null || xdotool windowfocus "$BATTLE"

# Player 1's spark: pixels 704..712, 79..88 at 1x, so 1408..1425, 158..177 at 2x. Only the
# area around it is taken from the screen: a whole 2x window is slow to save.
spark_seen() { # name, window, left, top of a 48 x 48 area around the spark at 2x
    import -window "$2" -crop "48x48+$3+$4" +repage "$SHOTS/$1.png"
    [ "$(convert "$SHOTS/$1.png" -fx '(r>0.7 && g>0.6 && b<0.5) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:)" -gt 12 ]
}
# Every 2 x 2 square of the area is one colour: shrunk and grown again it is the same picture.
in_squares() {
    convert "$SHOTS/$1.png" -sample 50% -sample 200% "$WORK/again.png"
    [ "$(compare -metric AE "$SHOTS/$1.png" "$WORK/again.png" null: 2>&1 || true)" = 0 ] ||
        fail "the spark in $1 is not drawn in 2 x 2 squares"
}
xdotool keydown Tab
wait_for "player 1's spark at 2x" 100 spark_seen spark2x "$BATTLE" 1392 142
in_squares spark2x
shot "$BATTLE" battle2x

# The whole screen and back, the battle going on: the spark is still fired (Tab held) and the
# title says no pause.
xdotool key F11
wait_for "the whole screen" 100 bash -c "[ \"\$(xdotool getwindowgeometry $BATTLE | awk '/Geometry/ { print \$2 }')\" = 2560x1600 ]"
# The game at 2x in the middle of the screen: 486, 225 from its top left.
wait_for "the spark on the whole screen" 100 spark_seen spark_full root $((486 + 1392)) $((225 + 142))
in_squares spark_full
[ "$(xdotool getwindowname "$BATTLE")" = "Дроммели: Бой" ] || fail "the battle paused for the whole screen"
shot root full
read -r r g b < <(pixel full 100 100)
[ "$r$g$b" = 000 ] || fail "the screen around the game is not black: $r $g $b"
xdotool key alt+Return # Alt+Enter does the same
wait_for "the window again" 100 bash -c "[ \"\$(xdotool getwindowgeometry $BATTLE | awk '/Geometry/ { print \$2 }')\" = 1588x1150 ]"
wait_for "the spark in the window again" 100 spark_seen spark_back "$BATTLE" 1392 142
xdotool keyup Tab
[ "$(xdotool getwindowname "$BATTLE")" = "Дроммели: Бой" ] || fail "the battle paused"

click_at "$BATTLE" 800 1088 # Exit
MENU=$(wait_window "Дроммели")

# Shift+F11 steps the window's scale, from the desktop's to 1x, and the next run keeps it
# though the desktop still asks for 2x; the file's other settings stay as they were.
mkdir -p "$WORK/config/Drommel"
printf '[Game]\nStarOn=2\n' >"$WORK/config/Drommel/Drommel.ini"
xdotool windowactivate --sync "$MENU" 2>/dev/null || xdotool windowfocus "$MENU"
xdotool key shift+F11
wait_for "the menu at 1x" 100 bash -c "[ \"\$(xdotool getwindowgeometry $MENU | awk '/Geometry/ { print \$2 }')\" = 794x575 ]"
grep -qx 'WindowScale=1' "$WORK/config/Drommel/Drommel.ini" || fail "the scale was not kept"
grep -qx 'StarOn=2' "$WORK/config/Drommel/Drommel.ini" || fail "the other settings were lost"
kill "$GPID"
wait "$GPID" 2>/dev/null || true
start_game
MENU=$(wait_window "Дроммели")
[ "$(size_of "$MENU")" = 794x575 ] || fail "the next run did not keep 1x: $(size_of "$MENU")"

# The window manager's maximise gives the whole screen, the game in its middle at the largest
# whole scale (2x: 486, 225 from the corner); F11 gives the window at 1x back.
wait_painted "$MENU" menu1x 358 236
xprop -id "$MENU" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE_HORZ ||
    fail "the window manager offers no maximise"
wmctrl -i -r "$MENU" -b add,maximized_vert,maximized_horz
whole_screen() {
    [ "$(size_of "$MENU")" = 2560x1600 ] &&
        xprop -id "$MENU" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN
}
wait_for "the maximised menu on the whole screen" 100 whole_screen
headline_at_2x() {
    import -window root "$SHOTS/maximised.png"
    [ "$(convert "$SHOTS/maximised.png" -crop 1588x400+486+225 \
        -fx '(r>0.55 && g<0.3 && b<0.3) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)" -gt 2000 ]
}
wait_for "the menu's headline at 2x in the middle of the screen" 100 headline_at_2x
read -r r g b < <(pixel maximised 100 100)
[ "$r$g$b" = 000 ] || fail "the screen around the maximised game is not black: $r $g $b"
xdotool key F11
wait_for "the menu back in its window at 1x" 100 bash -c "[ \"\$(xdotool getwindowgeometry $MENU | awk '/Geometry/ { print \$2 }')\" = 794x575 ]"
xprop -id "$MENU" _NET_WM_STATE | grep -q -e FULLSCREEN -e MAXIMIZED && fail "still the whole screen or maximised"
echo "scale e2e passed"
