#!/usr/bin/env bash
# A player who has the stars off switches "Звезды" on in the options ("Игра" panel), presses
# "OK", and the next blind battle shows stars on its black background.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
mkdir -p "$WORK/config/Drommel"
INI=$WORK/config/Drommel/Drommel.ini
printf '[Game]\nStarOn=2\nIsBonus=2\n' >"$INI"
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236

click_at "$MENU" 400 316 # Options
OPTS=$(wait_window "Дроммели: Options")
wait_painted "$OPTS" options 285 420
click_at "$OPTS" 224 316 # Игра
# "Звезды" shows the stored "off" by its latch; a click switches it on.
click_at "$OPTS" 340 336 # Звезды
click_at "$OPTS" 285 420 # OK
MENU=$(wait_window "Дроммели")
grep -qx 'StarOn=1' "$INI" || fail "the settings file does not hold StarOn=1: $(cat "$INI")"
wait_painted "$MENU" menu2 358 236

BATTLE=$(enter_blind_battle "$MENU")
starry() {
    shot "$BATTLE" stars
    [ "$(stars_in stars)" -gt 100 ]
}
wait_for "stars on the battle background" 100 starry
echo "options stars e2e passed"
