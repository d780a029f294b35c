#!/usr/bin/env bash
# A player pauses a battle with Pause/Break: "Пауза" shows over it and in its title, and nothing
# moves, not the stars, not the spark of a fire key held meanwhile; the same key goes on. Esc
# pauses too and a click on the battle goes on. The game's own cheat box over the battle pauses
# nothing; another program taking the keyboard pauses it, and a click brings it back to life.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
BATTLE=$(enter_blind_battle "$MENU")

now_ms() { date +%s%3N; }
title() { xdotool getwindowname "$BATTLE"; }
paused() { [ "$(title)" = "Дроммели: Бой — Пауза" ]; }
running() { [ "$(title)" = "Дроммели: Бой" ]; }

# "Пауза" is white, as no star ever is (a star's red and green stay below 255): its pixels in
# the middle of the screen.
white_in() {
    convert "$SHOTS/$1.png" -crop 320x60+237+258 +repage \
        -fx '(r>0.999 && g>0.999 && b>0.999) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}
label_shown() {
    shot "$BATTLE" "$1"
    [ "$(white_in "$1")" -gt 100 ]
}
# Pixels that differ between two screenshots of the whole window.
changed() { compare -metric AE "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 || true; }
# Keeps taking screenshots for `ms` and fails at the first that differs from `$1`.
still_for() {
    local base=$1 ms=$2 since n=0
    since=$(now_ms)
    while [ $(($(now_ms) - since)) -lt "$ms" ]; do
        shot "$BATTLE" still
        n=$((n + 1))
        [ "$(changed "$base" still)" = 0 ] || fail "the paused battle moved ($n shots in)"
    done
    echo "still for ${ms} ms over $n screenshots" >&2
}
# The paused screen as it stays: looked at until two screenshots in a row are alike, the later
# becoming `$1`. The game shows a frame to the X server a rectangle at a time, and a screenshot
# may fall between two of them: the stars of the last frame before the pause half shown.
settled() {
    shot "$BATTLE" settling
    [ "$(changed "$1" settling)" = 0 ] || { cp "$SHOTS/settling.png" "$SHOTS/$1.png" && false; }
}
# True once a screenshot differs from `$1` (a star moves every 300 ms).
moved_since() {
    shot "$BATTLE" now
    [ "$(changed "$1" now)" != 0 ]
}
# Player 1's spark at the far side (Left 10560, Top 1178 twips: pixels 704..712, 79..88).
spark_in() {
    convert "$SHOTS/$1.png" -crop 12x12+702+77 -fx '(r>0.7 && g>0.6 && b<0.5) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:
}
spark_seen() {
    shot "$BATTLE" spark
    [ "$(spark_in spark)" -gt 3 ]
}

# 1. Pause/Break, with the fire key held during the pause: nothing moves, no shot leaves.
xdotool key Pause
wait_for "the title to say the battle is paused" 100 paused
wait_for "'Пауза' over the battle" 100 label_shown paused
wait_for "the paused battle to settle" 20 settled paused
xdotool keydown Tab
still_for paused 900
[ "$(spark_in still)" -le 3 ] || fail "a shot left during the pause"
xdotool keyup Tab
xdotool key Pause
wait_for "the title to say the battle runs" 100 running
wait_for "the battle to move again" 100 moved_since paused
shot "$BATTLE" resumed
[ "$(white_in resumed)" = 0 ] || fail "'Пауза' is still shown after the resume"
xdotool keydown Tab
wait_for "player 1's spark after the resume" 100 spark_seen
xdotool keyup Tab

# 2. Esc pauses, a click on the battle goes on.
xdotool key Escape
wait_for "Esc to pause" 100 paused
click_at "$BATTLE" 100 300
wait_for "a click to resume" 100 running

# 3. The game's own cheat box over the battle takes the keyboard and pauses nothing; the Esc
# that closes it is the box's.
xdotool keydown Control_L keydown Shift_L keydown Alt_L
xdotool mousemove --window "$BATTLE" 400 544 click 3
xdotool keyup Alt_L keyup Shift_L keyup Control_L
BOX=$(wait_window "Читы")
xdotool windowfocus "$BOX"
since=$(now_ms)
while [ $(($(now_ms) - since)) -lt 800 ]; do
    running || fail "the cheat box paused the battle"
done
xdotool key Escape
wait_for "the cheat box to close" 100 window_gone 'Читы'
running || fail "the Esc that closed the cheat box paused the battle"
xdotool windowfocus "$BATTLE"

# 4. Another program takes the keyboard.
xmessage -geometry 200x60+0+0 "другая программа" >/dev/null 2>&1 &
OTHER_PID=$!
OTHER=""
for _ in $(seq 100); do
    OTHER=$(xdotool search --onlyvisible --class "^Xmessage$" 2>/dev/null | head -1 || true)
    [ -n "$OTHER" ] && break
    sleep 0.05
done
[ -n "$OTHER" ] || fail "the other program's window did not appear"
xdotool windowfocus "$OTHER"
wait_for "the focus going away to pause the battle" 100 paused
wait_for "'Пауза' over the battle left behind" 100 label_shown focus_lost
wait_for "the paused battle to settle" 20 settled focus_lost
still_for focus_lost 700
click_at "$BATTLE" 100 300
wait_for "a click to bring the battle back" 100 running
wait_for "the battle to move again after the focus came back" 100 moved_since focus_lost
kill "$OTHER_PID" 2>/dev/null || true

click_at "$BATTLE" 400 544 # Exit
wait_window "Дроммели" >/dev/null
echo "pause e2e passed"
