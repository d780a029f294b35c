#!/usr/bin/env bash
# One player against the computer: the level screen, the cannon chooser with the shipped
# cannons, a cannon that is not the first one picked, and that cannon fighting on the left at
# the level "Профи". Then the same road with a damaged cannon file among the shipped ones.
source "$(dirname "$0")/e2e_lib.sh"

GAME_DIR=$(dirname "$GAME")
PICK=2 # the third cannon of the list

# The bytes of a cannon file's left picture (an icon), by the file's own lengths.
left_picture() {
    local file=$1 name second left at
    name=$(od -An -t d4 -N4 "$file" | tr -d ' ')
    second=$(od -An -t d4 -N4 -j $((4 + name)) "$file" | tr -d ' ')
    at=$((8 + name + second))
    left=$(od -An -t d4 -N4 -j "$at" "$file" | tr -d ' ')
    dd if="$file" bs=1 skip=$((at + 8)) count="$left" status=none
}

# Pixels in which two 32 × 32 pictures differ.
differing() { compare -metric AE -fuzz 4% "$1" "$2" null: 2>&1 || true; }

# Text rows of the names list: dark pixels in the band of entry $2 of a chooser shot.
entry_has_text() {
    local top=$((2 + $2 * ROW))
    [ "$(convert "$SHOTS/$1.png" -crop 120x$((ROW - 2))+148+$top -threshold 50% -negate \
        -format '%[fx:int(mean*w*h)]' info:)" -gt 3 ]
}

play_single() {
    local label=$1 menu level dlg battle files count
    # No star field and no bonuses: what moves in the battle is the cannons and their shots.
    mkdir -p "$WORK/config/Drommel"
    printf '[Game]\nStarOn=2\nIsBonus=2\n' >"$WORK/config/Drommel/Drommel.ini"
    start_game
    menu=$(wait_window "Дроммели")
    wait_painted "$menu" "$label-menu" 358 236
    level=$(to_level_screen "$menu" "$label-")
    click_at "$level" 504 304 # "..."

    # The chooser lists every cannon file, by name, with the first one selected.
    dlg=$(wait_window "Выбор пушки")
    files=("$IMAGES"/*.kav)
    count=${#files[@]}
    chooser_ready() {
        shot "$dlg" "$label-chooser" && entry_has_text "$label-chooser" $((count - 1))
    }
    wait_for "the chooser's list of $count cannons" 100 chooser_ready
    if [ $((2 + (count + 1) * ROW)) -le 210 ]; then # the band after the last entry, if shown
        entry_has_text "$label-chooser" "$count" && fail "the list has more than $count entries"
    fi
    [ -z "$(window_id Drommel)" ] || fail "a message box came up while the list was read"
    first=$(crop_picture "$label-chooser" 306 10 "$label-first")

    # Pick a cannon that is not the first; its left picture shows at once.
    click_at "$dlg" 200 $((2 + PICK * ROW + ROW / 2))
    picked_shown() {
        shot "$dlg" "$label-picked" &&
            [ "$(differing "$(crop_picture "$label-picked" 306 10 "$label-pl")" "$first")" -gt 20 ]
    }
    wait_for "the picked cannon in the chooser" 100 picked_shown
    click_at "$dlg" 324 120 # OK
    wait_for "the chooser to close" 100 window_gone 'Выбор пушки'

    # The level screen's box holds the picked cannon's left picture (as much of it as the
    # 33-pixel box shows inside its border).
    left_picture "${files[$PICK]}" >"$WORK/left.ico"
    convert "$WORK/left.ico[0]" -background "rgb(192,192,192)" -flatten -crop 30x30+0+0 +repage \
        "$WORK/left-grey.png"
    convert "$WORK/left.ico[0]" -background black -flatten "$WORK/left-black.png"
    on_level() {
        shot "$level" "$label-level-picked" &&
            [ "$(differing "$(crop_picture "$label-level-picked" 461 290 "$label-kav" 30)" \
                "$WORK/left-grey.png")" -eq 0 ]
    }
    wait_for "the picked cannon on the level screen" 100 on_level

    click_at "$level" 512 344 # Профи
    battle=$(wait_window "Дроммели: Бой")
    xdotool mousemove --window "$battle" 5 5
    on_battle() {
        shot "$battle" "$label-battle" &&
            [ "$(differing "$(crop_picture "$label-battle" 16 67 "$label-left")" \
                "$WORK/left-black.png")" -eq 0 ]
    }
    wait_for "the picked cannon on the left of the battle" 100 on_battle
    computer_acts "$battle" "$label"

    click_at "$battle" 400 544 # Exit
    wait_window "Дроммели" >/dev/null
    [ -z "$(window_id 'Дроммели: Бой')" ] || fail "the battle window is still shown"
    kill -0 "$GPID" 2>/dev/null || fail "the game ended"
    kill "$GPID"
    wait "$GPID" 2>/dev/null || true
    GPID=""
}

# A square crop (32 pixels unless given) of a shot at (x, y); prints the crop's file.
crop_picture() {
    local size=${5:-32}
    convert "$SHOTS/$1.png" -crop ${size}x${size}+$2+$3 +repage "$WORK/$4.png"
    echo "$WORK/$4.png"
}

# Without a key pressed, the computer's cannon (right edge, x 712..743) moves from where it
# stood, and its machine-gun spark (x 48..56, at the far side) shows: it moves and fires on
# its own.
computer_acts() {
    local battle=$1 label=$2
    shot "$battle" "$label-ai0"
    convert "$SHOTS/$label-ai0.png" -crop 32x520+712+0 +repage "$WORK/ai0.png"
    moved() {
        shot "$battle" "$label-ai1" &&
            convert "$SHOTS/$label-ai1.png" -crop 32x520+712+0 +repage "$WORK/ai1.png" &&
            [ "$(differing "$WORK/ai0.png" "$WORK/ai1.png")" -gt 30 ]
    }
    wait_for "the computer's cannon to move" 200 moved
    fired() {
        shot "$battle" "$label-ai2" &&
            [ "$(convert "$SHOTS/$label-ai2.png" -crop 12x520+46+0 -threshold 30% \
                -format '%[fx:int(mean*w*h)]' info:)" -gt 3 ]
    }
    wait_for "the computer's cannon to fire" 200 fired
}

ROW=14 # pixels per entry of the names list
start_xvfb

# The shipped cannons.
IMAGES=$GAME_DIR/Images
play_single shipped

# A copy of the game whose Images folder also holds a damaged cannon file, listed last.
mkdir -p "$WORK/game"
cp -r "$GAME" "$GAME_DIR/assets" "$GAME_DIR/Sound" "$GAME_DIR/Images" "$WORK/game/"
printf '\x40\x00\x00\x00abc' >"$WORK/game/Images/zz_damaged.kav"
GAME=$WORK/game/$(basename "$GAME")
IMAGES=$WORK/game/Images
play_single damaged

# The screen behind the chooser still reacts: leaving it while the chooser is open and then
# confirming the chooser neither crashes the game nor brings the level screen back.
start_game
menu=$(wait_window "Дроммели")
wait_painted "$menu" left-menu 358 236
click_at "$menu" 358 236 # Play Game
mode=$(wait_window "Дроммели: SinglePlayer")
wait_painted "$mode" left-mode 280 296
click_at "$mode" 280 296 # SinglePlayer
level=$(wait_window "Дроммели: Выбор уровня AI")
wait_painted "$level" left-level 245 344
click_at "$level" 504 304 # "..."
dlg=$(wait_window "Выбор пушки")
click_at "$level" 396 436 # Back, below the chooser
menu=$(wait_window "Дроммели")
click_at "$dlg" 324 120 # OK
wait_for "the chooser to close" 100 window_gone 'Выбор пушки'
wait_painted "$menu" left-menu-again 358 236
[ -z "$(window_id 'Дроммели: Выбор уровня AI')" ] || fail "the level screen came back"
kill -0 "$GPID" 2>/dev/null || fail "the game ended"
echo "single player e2e passed"
