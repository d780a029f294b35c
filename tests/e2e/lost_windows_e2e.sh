#!/usr/bin/env bash
# Windows of the game destroyed by another client. An input box (the network screen's address,
# the cheat box) waits for its buttons, and without its window would wait for ever with the screen behind it dead: the game
# ends at once with status 1 and leaves the settings file as it was. The help viewer lives on its
# own: its loss frees it, and fifty of them cost no memory. On the way, keys typed into the
# cheat box are the box's: player 1's cannon stays where it was.
source "$(dirname "$0")/e2e_lib.sh"

INI=$WORK/config/Drommel/Drommel.ini
mkdir -p "$(dirname "$INI")"
printf '[Game]\nStarOn=2\nIsBonus=2\n' >"$INI" # a black battle: only the shots show
ini_state() { stat -c '%Y %s' "$INI" && md5sum <"$INI"; }
INI_BEFORE=$(ini_state)

now_ms() { date +%s%3N; }

# Destroys the window and expects the game to end with status 1 within 3 s, the settings file
# untouched.
destroy_and_expect_end() {
    local window=$1 title=$2 since
    since=$(now_ms)
    xdotool windowclose "$window"
    expect_exit 1 60 "3 s after '$title' was destroyed"
    echo "'$title' destroyed: status 1 after $(($(now_ms) - since)) ms" >&2
    grep -qF "destroyed the window \"$title\"" "$WORK/game.log" || fail "no word of '$title'"
    [ "$(ini_state)" = "$INI_BEFORE" ] || fail "the settings file changed"
}

start_xvfb

# 1. The address box of the network screen ("MultPlay", then "Подключиться").
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
click_at "$MENU" 358 276 # MultPlay
NETWORK=$(wait_window "Дроммели: MultPlay")
wait_painted "$NETWORK" network 492 252
click_at "$NETWORK" 492 252 # Подключиться
BOX=$(wait_window "Подключиться")
destroy_and_expect_end "$BOX" "Подключиться"

# 2. The cheat box, opened by Ctrl, Shift and Alt held and a right press on "Exit".
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
BATTLE=$(enter_blind_battle "$MENU")
open_cheat_box() {
    xdotool keydown Control_L keydown Shift_L keydown Alt_L
    xdotool mousemove --window "$BATTLE" 400 544 click 3
    xdotool keyup Alt_L keyup Shift_L keyup Control_L
    wait_window "Читы"
}
# The top row of player 1's spark at the far side (its cannon is not shown in a blind battle):
# fire until it shows.
spark_top() {
    local top=""
    xdotool keydown Tab
    for _ in $(seq 100); do
        import -window "$BATTLE" "$SHOTS/spark.png"
        top=$(convert "$SHOTS/spark.png" -crop 20x575+698+0 +repage \
            -fx '(r>0.7 && g>0.6 && b<0.5) ? 1 : 0' -trim -format '%Y' info: 2>/dev/null || true)
        [ -n "$top" ] && [ "$(convert "$SHOTS/spark.png" -crop 20x575+698+0 -fx \
            '(r>0.7 && g>0.6 && b<0.5) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)" -gt 3 ] && break
        top=""
        sleep 0.05
    done
    xdotool keyup Tab
    [ -n "$top" ] || fail "player 1's spark did not show"
    echo "${top#+}"
}
TOP_BEFORE=$(spark_top)
BOX=$(open_cheat_box)
xdotool windowfocus "$BOX"
xdotool type --delay 30 "p2load050spray" # its "s" is player 1's key for down
xdotool key Return
wait_for "the cheat box to close" 100 window_gone 'Читы'
xdotool windowfocus "$BATTLE"
TOP_AFTER=$(spark_top)
[ "$TOP_AFTER" = "$TOP_BEFORE" ] ||
    fail "player 1 moved while keys went into the cheat box: spark at row $TOP_BEFORE, then $TOP_AFTER"
BOX=$(open_cheat_box)
destroy_and_expect_end "$BOX" "Читы"

# 3. Fifty help viewers destroyed: the memory after ten is the memory after fifty. Under
# AddressSanitizer freed memory waits in a quarantine of up to 256 MB first: none here, so a
# sanitized build measures what it keeps as a plain one does (the setting is its alone).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0" start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$GPID/status"; }
for cycle in $(seq 50); do
    click_at "$MENU" 358 396 # Help
    HELP=$(wait_window "Дроммели: справка")
    xdotool windowclose "$HELP"
    wait_for "the help viewer to go" 100 window_gone 'Дроммели: справка'
    [ "$cycle" = 10 ] && RSS10=$(rss_kb)
done
kill -0 "$GPID" 2>/dev/null || fail "the game ended with its help viewer"
RSS50=$(rss_kb)
echo "RSS after 10 help viewers: $RSS10 kB, after 50: $RSS50 kB" >&2
# A leaking viewer costs about 3 MB a cycle; AddressSanitizer's own books grow a few MB over
# the forty cycles.
bound_kb=4096
readelf -d "$GAME" | grep -q libasan && bound_kb=16384
[ $((RSS50 - RSS10)) -le $bound_kb ] || fail "50 help viewers cost $(((RSS50 - RSS10) / 1024)) MB more than 10"
click_at "$MENU" 358 436 # Exit
expect_clean_exit
[ "$(ini_state)" = "$INI_BEFORE" ] || fail "the settings file changed"
echo "lost windows e2e passed"
