#!/usr/bin/env bash
# Files that are not what they seem never hang or kill the game: a pointer too large for the
# window system, named pipes as the settings file and as a cue, the help file a link to
# /dev/zero or 60 MB long. Each copy of the game reaches its menu, About and the help viewer at
# once. A game whose window is destroyed under it, or whose display goes away, ends promptly
# with a non-zero status and leaves the settings file as it was.
source "$(dirname "$0")/e2e_lib.sh"

SOURCE_GAME=$GAME

# A copy of the game folder to spoil; prints the path of its executable.
game_copy() {
    local copy=$WORK/$1
    cp -a "$(dirname "$SOURCE_GAME")" "$copy"
    echo "$copy/$(basename "$SOURCE_GAME")"
}

# Milliseconds since the epoch.
now_ms() { date +%s%3N; }

# Waits for a window and fails when it took longer than `limit` ms since `since`.
window_within() {
    local title=$1 since=$2 limit=$3 id took
    id=$(wait_window "$title")
    took=$(( $(now_ms) - since ))
    [ "$took" -le "$limit" ] || fail "'$title' took $took ms (more than $limit)"
    echo "'$title' after $took ms" >&2
    echo "$id"
}

# Waits (bounded) for the game to end on its own and checks it ended with a failure status.
expect_failed_end_within() {
    local limit=$1 since=$2 status took
    for _ in $(seq $(( limit / 50 ))); do
        kill -0 "$GPID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$GPID" 2>/dev/null && fail "the game still runs $limit ms later"
    took=$(( $(now_ms) - since ))
    set +e
    wait "$GPID"
    status=$?
    set -e
    GPID=""
    [ "$status" != 0 ] || fail "the game ended with status 0"
    echo "ended with status $status after $took ms" >&2
}

# Exactly one line on standard error says this, however often the file is asked for.
log_says() {
    local lines
    lines=$(grep -cF -- "$1" "$WORK/game.log" || true)
    [ "$lines" = 1 ] || fail "$lines lines on standard error with '$1', not one"
}

# Visits About and back, then the help viewer, which it closes again; the menu goes on.
about_and_help() {
    local menu=$1 about help t
    t=$(now_ms)
    click_at "$menu" 400 356 # About
    about=$(window_within "Дроммели: Help" "$t" 3000)
    click_at "$about" 400 452 # Back
    menu=$(wait_window "Дроммели")
    wait_painted "$menu" menu_again 358 236
    t=$(now_ms)
    click_at "$menu" 358 396 # Help
    help=$(window_within "Дроммели: справка" "$t" 3000)
    # Shown is not yet painted: wait until its first lines of text are on the screen.
    wait_for "the help text" 100 bash -c "import -window $help $SHOTS/help_$2.png && \
      [ \"\$(convert $SHOTS/help_$2.png -crop 1024x80+0+0 -colorspace gray \
          -threshold 60% -format '%[fx:int((1-mean)*w*h)]' info:)\" -gt 100 ]"
    t=$(( $(now_ms) - t ))
    [ "$t" -le 4000 ] || fail "the help text took $t ms to show"
    echo "help text shown after $t ms" >&2
    # The viewer is not a screen of the game: closing it leaves the game running.
    xdotool windowclose "$help"
    wait_for "the help viewer to go" 100 window_gone 'Дроммели: справка'
    kill -0 "$GPID" || fail "the game ended with its help viewer"
    echo "$menu"
}

start_xvfb

# 1. A 2048 x 2048 pointer, a FIFO as the settings file and as the click cue, the help a link
#    to /dev/zero.
GAME=$(game_copy spoilt)
convert -size 2048x2048 xc:red "PNG32:$(dirname "$GAME")/assets/pointer.png"
rm "$(dirname "$GAME")/Sound/sel.wav" "$(dirname "$GAME")/drommel.hlp"
mkfifo "$(dirname "$GAME")/Sound/sel.wav"
ln -s /dev/zero "$(dirname "$GAME")/drommel.hlp"
mkdir -p "$WORK/config/Drommel"
mkfifo "$WORK/config/Drommel/Drommel.ini"
T=$(now_ms)
start_game
MENU=$(window_within "Дроммели" "$T" 5000)
wait_painted "$MENU" spoilt 358 236
MENU=$(about_and_help "$MENU" devzero)
click_at "$MENU" 400 436 # Exit
expect_clean_exit
[ -p "$WORK/config/Drommel/Drommel.ini" ] || fail "the settings FIFO was replaced"
[ -p "$(dirname "$GAME")/Sound/sel.wav" ] || fail "the cue FIFO was replaced"
log_says "pointer.png: 2048 x 2048 pixels"
log_says "Drommel.ini: a named pipe, not a file"
log_says "sel.wav: a named pipe, not a file"
log_says "drommel.hlp: a device, not a file"
rm "$WORK/config/Drommel/Drommel.ini"

# 2. A help file of 60 MB in one word: its head shows at once, under a line saying so.
GAME=$(game_copy long_help)
head -c 60000000 /dev/zero | tr '\0' x >"$(dirname "$GAME")/drommel.hlp"
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" long_help 358 236
MENU=$(about_and_help "$MENU" long)
reds=$(convert "$SHOTS/help_long.png" -crop 1024x80+0+0 -fx '(r>0.55 && g<0.3 && b<0.3) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)
[ "$reds" -gt 100 ] || fail "no red line about the cut at the top of the help ($reds red pixels)"
log_says "drommel.hlp: larger than"
click_at "$MENU" 400 436 # Exit
expect_clean_exit

# 3. The window of the current screen destroyed by another client.
GAME=$SOURCE_GAME
printf '[Controls]\nK1U=65\n\n[Game]\nSound=2\n' >"$WORK/config/Drommel/Drommel.ini"
before=$(stat -c '%Y %s' "$WORK/config/Drommel/Drommel.ini")$(md5sum <"$WORK/config/Drommel/Drommel.ini")
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" before_close 358 236
T=$(now_ms)
xdotool windowclose "$MENU"
expect_failed_end_within 3000 "$T"
log_says "destroyed the window"
after=$(stat -c '%Y %s' "$WORK/config/Drommel/Drommel.ini")$(md5sum <"$WORK/config/Drommel/Drommel.ini")
[ "$before" = "$after" ] || fail "the settings file changed"

# 4. The display goes away under a running game.
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" before_display_loss 358 236
T=$(now_ms)
kill "$XPID"
XPID=""
expect_failed_end_within 3000 "$T"
after=$(stat -c '%Y %s' "$WORK/config/Drommel/Drommel.ini")$(md5sum <"$WORK/config/Drommel/Drommel.ini")
[ "$before" = "$after" ] || fail "the settings file changed"
echo "hostile files e2e passed"
