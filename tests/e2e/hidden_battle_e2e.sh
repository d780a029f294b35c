#!/usr/bin/env bash
# The battle that the level screen loads ahead stays still behind the menus. A player plays
# against the computer and leaves; goes "Play Game", "SinglePlayer" and "Back"; switches the
# stars off in the options; then, on the main menu, presses Tab (player 1's fire) three times
# and holds S (player 1's down). No machine-gun cue sounds, and the next battle against
# "Ламер" shows player 1 where the set-up puts it, on a background without stars.
source "$(dirname "$0")/e2e_lib.sh"

GAME_DIR=$(dirname "$GAME")

# A stretch of a cue's samples (20 ms from 10 ms in) as hex, as the disk driver writes it.
cue_hex() {
    dd if="$GAME_DIR/Sound/$1" bs=2 skip=$((22 + 220)) count=441 status=none | xxd -p | tr -d '\n'
}
MSH=$(cue_hex msh.wav)
[ "${#MSH}" = 1764 ] && [ -n "${MSH//0/}" ] || fail "no samples in msh.wav"
machine_gun_played() { xxd -p "$WORK/audio.raw" | tr -d '\n' | grep -q "$MSH"; }

start_xvfb
mkdir -p "$WORK/config/Drommel"
printf '[Game]\nStarOn=1\nIsBonus=2\n' >"$WORK/config/Drommel/Drommel.ini"
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236

# A battle against the computer, and "Exit".
LEVEL=$(to_level_screen "$MENU")
click_at "$LEVEL" 280 344 # Ламер
BATTLE=$(wait_window "Дроммели: Бой")
starry() { shot "$BATTLE" first-battle && [ "$(stars_in first-battle)" -gt 100 ]; }
wait_for "the first battle with its stars" 100 starry
click_at "$BATTLE" 400 544 # Exit
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu-after-battle 358 236

# The level screen loads the next battle; "Back" leaves it behind the menus.
LEVEL=$(to_level_screen "$MENU")
click_at "$LEVEL" 396 436 # Back
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu-behind 358 236

# Options, "Игра", "Звезды" off, OK.
click_at "$MENU" 400 316 # Options
OPTS=$(wait_window "Дроммели: Options")
wait_painted "$OPTS" options 285 420
click_at "$OPTS" 224 316 # Игра
click_at "$OPTS" 340 336 # Звезды
click_at "$OPTS" 285 420 # OK
MENU=$(wait_window "Дроммели")
grep -qx 'StarOn=2' "$WORK/config/Drommel/Drommel.ini" || fail "the stars were not switched off"
wait_painted "$MENU" menu-keys 358 236

# Player 1's keys on the main menu: fire three times, then down held for two seconds. What
# was played before (the computer's shots in the first battle) is cleared from the record.
: >"$WORK/audio.raw"
xdotool mousemove --window "$MENU" 5 5
xdotool windowfocus "$MENU"
xdotool key --delay 200 Tab Tab Tab
xdotool keydown s
sleep 2
xdotool keyup s
! machine_gun_played || fail "a machine-gun cue sounded on the main menu"
[ -z "$(window_id 'Дроммели: Бой')" ] || fail "a battle window is shown"

# The next battle: player 1's ship (the design picture) at Left 240, Top 1005 twips, that is
# pixel 16, 67. Keys pressed since the last poll count once at a battle's first poll, so the
# down key may have taken it one step (45 twips, 3 pixels) lower by the time of the shot.
convert "$GAME_DIR/assets/PL.png" -background black -flatten "$WORK/ship.png"
ship_at() {
    convert "$SHOTS/battle.png" -crop 32x32+16+$1 +repage "$WORK/at.png"
    [ "$(compare -metric AE "$WORK/at.png" "$WORK/ship.png" null: 2>&1 || true)" = 0 ]
}
LEVEL=$(to_level_screen "$MENU")
click_at "$LEVEL" 280 344 # Ламер
BATTLE=$(wait_window "Дроммели: Бой")
xdotool mousemove --window "$BATTLE" 5 5
shown() { shot "$BATTLE" battle && { ship_at 67 || ship_at 70; }; }
wait_for_quiet 20 shown ||
    fail "player 1 is not at the set-up's place: its column shows $(convert "$SHOTS/battle.png" \
        -crop 32x500+16+0 +repage -format '%@' info:)"
[ "$(stars_in battle)" = 0 ] || fail "$(stars_in battle) stars with the stars switched off"

# Once shown the battle does run: player 1's fire sounds the machine gun.
xdotool windowfocus "$BATTLE"
xdotool keydown Tab
wait_for "the machine-gun cue in the battle" 100 machine_gun_played
xdotool keyup Tab
shot "$BATTLE" battle-later
[ "$(stars_in battle-later)" = 0 ] || fail "stars appeared with the stars switched off"
echo "hidden battle e2e passed"
