#!/usr/bin/env bash
# A player binds player 1's fire to F under a Russian layout: "Options" -> "Кнопки" ->
# "I игрок Огонь" -> the rounded key catcher -> F -> "OK". The settings file holds the new
# code, and in a blind battle F fires while Tab no longer does.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
setxkbmap -layout ru # letters now give Cyrillic; keys are pressed by keycode (F is 41)
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236

click_at "$MENU" 400 316 # Options
OPTS=$(wait_window "Дроммели: Options")
wait_painted "$OPTS" options 285 420 # OK
# Neither panel is open yet: the pink band shows inside the grey frame.
read -r r g b < <(pixel options 320 300)
[ "$r $g $b" = "255 128 128" ] || fail "the frame does not show the pink band: $r $g $b"

click_at "$OPTS" 224 284 # Кнопки
panel_open() {
    shot "$OPTS" buttons
    read -r r g b < <(pixel buttons 300 270)
    [ "$r" -gt 240 ] && [ "$g" -lt 20 ] && [ "$b" -lt 20 ]
}
wait_for "the red panel of the keys" 100 panel_open
read -r r g b < <(pixel buttons 290 262) # the pink band around it
[ "$r $g $b" = "255 128 128" ] || fail "no pink band around the panel: $r $g $b"

import -window root "$SHOTS/before.png"
click_at "$OPTS" 380 356 # I игрок Огонь
CATCH=$(wait_window "Key Catcher")
eval "$(xdotool getwindowgeometry --shell "$CATCH")"
[ "$WIDTH" = 240 ] && [ "$HEIGHT" = 152 ] || fail "the catcher is ${WIDTH}x$HEIGHT"
catcher_painted() {
    import -window root "$SHOTS/catcher.png"
    read -r r g b < <(pixel catcher $((X + 120)) $((Y + 8)))
    [ "$b" -gt 150 ] && [ "$r" -lt 60 ] # the dark blue border
}
wait_for "the catcher to be painted" 100 catcher_painted
# No square corners: at each corner of the window, and just inside the rounded box, the
# options screen underneath still shows; the middles of the edges are the catcher's.
for shot_name in before catcher; do
    convert "$SHOTS/$shot_name.png" -crop "240x152+$X+$Y" +repage -depth 8 txt:- |
        sed -nE 's/^([0-9]+),([0-9]+): *\(([^)]*)\).*/\1,\2 \3/p' >"$SHOTS/$shot_name.txt"
done
at() { awk -v p="$2" '$1 == p { print $2; exit }' "$SHOTS/$1.txt"; }
for p in 0,0 3,3 6,6 239,0 236,3 233,6 0,151 3,148 6,145 239,151 236,148 233,145; do
    [ "$(at catcher $p)" = "$(at before $p)" ] || fail "square corner at $p: $(at catcher $p)"
done
for p in 120,4 4,76 237,76 120,149 120,76; do
    [ "$(at catcher $p)" != "$(at before $p)" ] || fail "the catcher is missing at $p"
done

xdotool key 41 # F
wait_for "the catcher to close" 100 window_gone 'Key Catcher'
click_at "$OPTS" 285 420 # OK
MENU=$(wait_window "Дроммели")
INI=$WORK/config/Drommel/Drommel.ini
grep -qx 'K1F=70' "$INI" || fail "the settings file does not hold K1F=70: $(cat "$INI")"
wait_painted "$MENU" menu2 358 236

BATTLE=$(enter_blind_battle "$MENU")
spark_seen() {
    import -window "$BATTLE" "$SHOTS/spark.png"
    [ "$(convert "$SHOTS/spark.png" -crop 12x12+702+77 -fx '(r>0.7 && g>0.6 && b<0.5) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:)" -gt 3 ]
}
spark_gone() { ! spark_seen; }
# The F taken by the catcher still counts as "pressed since the last query" at the battle's
# first key poll, as GetAsyncKeyState has it, and may fire one shot: let that spark pass.
wait_for_quiet 10 spark_seen || true
wait_for "the first spark to go" 100 spark_gone
# Tab is no longer player 1's fire: held for a while, no spark.
xdotool keydown 23
if wait_for_quiet 20 spark_seen; then fail "Tab still fires"; fi
xdotool keyup 23
xdotool keydown 41
wait_for "player 1's spark after F" 100 spark_seen
xdotool keyup 41
echo "options e2e passed"
