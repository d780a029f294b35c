#!/usr/bin/env bash
# Two players sit down to a blind battle: player 1 holds the fire key and sees the spark at
# the far side; "Exit" brings them back to the main menu.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
BATTLE=$(enter_blind_battle "$MENU")

# The screen is black, with the scores and the health of both players (and, as the star field
# is on by default, maybe a star on this very pixel).
shot "$BATTLE" battle
read -r r g b < <(pixel battle 300 300)
[ "$r$g$b" = 000 ] || { [ "$b" = 255 ] && [ "$r" = "$g" ] && [ "$r" -lt 255 ]; } ||
    fail "battle background is not black: $r $g $b"

# Player 1's spark sits at Left 10560, Top 1178 twips: pixels 704..712, 79..88.
spark_seen() {
    import -window "$BATTLE" "$SHOTS/spark.png"
    [ "$(convert "$SHOTS/spark.png" -crop 12x12+702+77 -fx '(r>0.7 && g>0.6 && b<0.5) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:)" -gt 3 ]
}
xdotool keydown Tab
wait_for "player 1's spark at the far side" 100 spark_seen
xdotool keyup Tab

click_at "$BATTLE" 400 544 # Exit
wait_window "Дроммели" >/dev/null
[ -z "$(window_id 'Дроммели: Бой')" ] || fail "the battle window is still shown"
echo "battle e2e passed"
