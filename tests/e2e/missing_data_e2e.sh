#!/usr/bin/env bash
# The game copied without its pictures, sounds and help file still starts, plays a battle
# and ends cleanly: every missing piece has its fallback.
source "$(dirname "$0")/e2e_lib.sh"

BARE=$WORK/bare
mkdir -p "$BARE"
cp "$GAME" "$BARE/drommel"
GAME=$BARE/drommel

start_xvfb
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" bare 358 236
read -r r g b < <(pixel bare 100 100)
[ "$r $g $b" = "192 192 192" ] || fail "the form without a backdrop is not plain grey: $r $g $b"

click_at "$MENU" 358 396 # Help: the viewer says the document is missing
HELP=$(wait_window "Дроммели: справка")
xdotool windowclose "$HELP" 2>/dev/null || xdotool windowunmap "$HELP"

BATTLE=$(enter_blind_battle "$MENU")
xdotool keydown Tab
sleep 0.5
xdotool keyup Tab
kill -0 "$GPID" || fail "the game died in a battle without pictures or sounds"
click_at "$BATTLE" 400 544 # Exit
MENU=$(wait_window "Дроммели")
click_at "$MENU" 358 436 # Exit
expect_clean_exit
# One line on standard error names every folder the data was looked for in.
grep -qxF "drommel: the game's data (assets/, Sound/, Images/) is in none of: $BARE, $WORK/share/games/drommel, $XDG_DATA_HOME/games/drommel, $XDG_DATA_DIRS/games/drommel" "$WORK/game.log" ||
    fail "no line naming the folders searched: $(cat "$WORK/game.log")"
echo "missing data e2e passed"
