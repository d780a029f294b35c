#!/usr/bin/env bash
# A player with "Звезды" on sits down to a blind battle and sees stars on its black background;
# the cheat box opened with Ctrl+Shift+Alt and a right press on "Exit" covers the battle, and
# once it is gone the stars are still there. With "Звезды" off the background stays black.
source "$(dirname "$0")/e2e_lib.sh"

# The settings file as the options screen writes it; bonuses off, so nothing else falls.
write_settings() {
    mkdir -p "$WORK/config/Drommel"
    printf '[Game]\nStarOn=%s\nIsBonus=2\n' "$1" >"$WORK/config/Drommel/Drommel.ini"
}

start_xvfb
write_settings 1
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
BATTLE=$(enter_blind_battle "$MENU")

# 500 stars on a field of 800 x 600 pixels: about 330 of them fall into the open area.
starry() {
    shot "$BATTLE" stars
    [ "$(stars_in stars)" -gt 100 ]
}
wait_for "stars on the battle background" 100 starry
[ "$(strays_in stars)" = 0 ] || fail "$(strays_in stars) pixels of the background are neither black nor stars"

# The hidden gesture: Ctrl, Shift and Alt held, right press on "Exit".
xdotool keydown Control_L keydown Shift_L keydown Alt_L
xdotool mousemove --window "$BATTLE" 400 544 click 3 # a real press, as the hand makes it
xdotool keyup Alt_L keyup Shift_L keyup Control_L
BOX=$(wait_window "Читы")
shot "$BOX" cheat_box
read -r bw bh < <(identify -format '%w %h\n' "$SHOTS/cheat_box.png")
[ "$bw" -gt 200 ] && [ "$bh" -gt 60 ] || fail "the cheat box is only ${bw}x${bh}"
# The box lies over the battle: where, in the battle window's pixels.
eval "$(xdotool getwindowgeometry --shell "$BOX" | sed 's/^/BOX_/')"
eval "$(xdotool getwindowgeometry --shell "$BATTLE" | sed 's/^/BAT_/')"
UNDER="${BOX_WIDTH}x${BOX_HEIGHT}+$((BOX_X - BAT_X))+$((BOX_Y - BAT_Y))"
stars_before=$(stars_in stars "$UNDER")

# Typed over the selected default answer: player 1 gets 123 heavy machine-gun rounds.
shot "$BATTLE" before_give
xdotool windowfocus "$BOX"
xdotool type "p1load123burst"
xdotool key Return
wait_for "the cheat box to close" 100 window_gone 'Читы'

# Player 1's ammunition label (Left 3960, Top 7875 twips) no longer reads "***".
label_changed() {
    shot "$BATTLE" after_give
    [ "$(compare -metric AE -crop 49x33+264+525 "$SHOTS/before_give.png" "$SHOTS/after_give.png" null: 2>&1 || true)" -gt 20 ]
}
wait_for "player 1's new ammunition on the status line" 100 label_changed

# Uncovered: the stars where the box was are back (a few may have jumped meanwhile), once the
# battle has repainted there.
[ "$stars_before" -gt 10 ] || fail "too few stars under the box to tell ($stars_before)"
stars_back() {
    shot "$BATTLE" uncovered
    stars_after=$(stars_in uncovered "$UNDER")
    [ "$stars_after" -ge $((stars_before - 5)) ]
}
wait_for_quiet 40 stars_back ||
    fail "stars under the cheat box: $stars_before before, $stars_after after it closed"
[ "$(stars_in uncovered)" -gt 100 ] || fail "the stars are gone after the cheat box"

# Repaints over the stars: player 1 steers the (invisible) cannon down its column while firing,
# so the cannon's box and the spark at the far side repaint the background along their way.
COLUMNS="36x240+14+62 20x240+698+62" # the cannon's column, the spark's column (pixels)
# For each column: "stars before" and "the same star pixels still there" over two shots.
stars_kept() {
    local box
    for box in $COLUMNS; do
        paste <(convert "$SHOTS/$1.png" -crop "$box" +repage -depth 8 rgb:- | od -An -v -tu1 -w3) \
            <(convert "$SHOTS/$2.png" -crop "$box" +repage -depth 8 rgb:- | od -An -v -tu1 -w3)
    done | awk '$3 == 255 && $1 == $2 && $1 < 255 { n++; if ($1 == $4 && $2 == $5 && $3 == $6) kept++ }
        END { print n + 0, kept + 0 }'
}
yellow_in() {
    convert "$SHOTS/$1.png" -crop "$2" +repage -depth 8 -format %c histogram:info:- |
        awk -F'[:(),]+' '$3 > 180 && $4 > 150 && $5 < 130 { n += $1 } END { print n + 0 }'
}
spark_low() {
    shot "$BATTLE" steering
    [ "$(yellow_in steering 20x60+698+240)" -gt 3 ]
}
spark_gone() {
    shot "$BATTLE" steered
    [ "$(yellow_in steered 20x575+698+0)" = 0 ]
}
shot "$BATTLE" unsteered
xdotool keydown 39 keydown Tab # S and Tab by their keys, whatever the layout
wait_for "player 1's spark to follow the cannon down" 150 spark_low
xdotool keyup Tab keyup 39
wait_for "the spark to go" 100 spark_gone
read -r before kept < <(stars_kept unsteered steered)
[ "$before" -ge 3 ] || fail "too few stars along the cannon's way to tell ($before)"
[ "$kept" -ge $((before - 2)) ] || fail "repaints wiped stars: $kept of $before left along the cannon's way"

click_at "$BATTLE" 400 544 # Exit
MENU=$(wait_window "Дроммели")
kill "$GPID" && wait "$GPID" 2>/dev/null || true

# The same battle with "Звезды" off: plain black.
write_settings 2
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
BATTLE=$(enter_blind_battle "$MENU")
# Player 1's green score "0" (Left 1200, Top 120 twips) shows the battle is painted.
wait_for "the battle to be painted" 100 bash -c "import -window $BATTLE $SHOTS/dark.png && \
  [ \"\$(convert $SHOTS/dark.png -crop 105x49+80+8 -fx 'g>0.3 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)\" -gt 5 ]"
# Looked at again and again over more than a second, several ticks of a running star timer.
for look in $(seq 10); do
    shot "$BATTLE" dark
    [ "$(stars_in dark)" = 0 ] || fail "$(stars_in dark) stars with the star field off (look $look)"
    [ "$(strays_in dark)" = 0 ] || fail "the background is not black with the star field off"
done
echo "star field e2e passed"
