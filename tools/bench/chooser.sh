#!/usr/bin/env bash
# Measures the cannon chooser's first opening on a private Xvfb, with 12 and with 1000 cannon
# files (copies of the shipped ones in a copy of the game):
#   opening: from the click on the level screen's "..." to the chooser mapped, and to a
#            screenshot that shows its list with the first entry selected (a screenshot takes
#            about 60 ms, so that figure is up to that much late)
#   waiting: CPU seconds (user + system) of the game over 10 s while the chooser waits for
#            the player; a sleeping wait costs next to nothing
# Usage: tools/bench/chooser.sh [build-dir] [runs]
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-3}
GAME_DIR=$BUILD/game
WORK=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$WORK"' EXIT

for n in $(seq 60 89); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp >/dev/null 2>&1 &
    export DISPLAY=:$n
    break
done
export XDG_CONFIG_HOME=$WORK/config SDL_AUDIODRIVER=dummy
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' /proc/$1/stat; }
find_window() {
    local id=""
    for _ in $(seq 400); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}
# The selection's bluish colour (active or not) at the first entry of the list.
selected_first() {
    import -window "$1" "$WORK/s.png" 2>/dev/null &&
        [ "$(convert "$WORK/s.png" -format '%[fx:int(255*(p{200,8}.b-p{200,8}.r))]' info:)" -gt 20 ]
}

# A copy of the game whose Images folder holds `count` cannon files.
make_game() {
    local count=$1 dir=$WORK/game$1 shipped i=0
    mkdir -p "$dir/Images"
    cp -r "$GAME_DIR/drommel" "$GAME_DIR/assets" "$GAME_DIR/Sound" "$dir/"
    shipped=("$GAME_DIR"/Images/*.kav)
    while [ $i -lt "$count" ]; do
        cp "${shipped[$((i % ${#shipped[@]}))]}" "$dir/Images/$(printf 'c%04d.kav' $i)"
        i=$((i + 1))
    done
    echo "$dir/drommel"
}

measure() {
    local game=$1 pid id t0 mapped shown a b
    "$game" >/dev/null 2>&1 & pid=$!
    id=$(find_window "Дроммели")
    sleep 1
    xdotool mousemove --window "$id" 358 236 click --window "$id" 1 # Play Game
    id=$(find_window "Дроммели: SinglePlayer")
    sleep 0.5
    xdotool mousemove --window "$id" 280 296 click --window "$id" 1 # SinglePlayer
    id=$(find_window "Дроммели: Выбор уровня AI")
    sleep 1
    xdotool mousemove --window "$id" 504 304
    t0=$(ms)
    xdotool click --window "$id" 1 # "..."
    until id=$(xdotool search --onlyvisible --name '^Выбор пушки$' 2>/dev/null | head -1) && [ -n "$id" ]; do :; done
    mapped=$(( $(ms) - t0 ))
    until selected_first "$id"; do :; done
    shown=$(( $(ms) - t0 ))
    sleep 1
    a=$(cpu_ticks "$pid"); sleep 10; b=$(cpu_ticks "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "$mapped $shown $(( (b - a) * 1000 / $(getconf CLK_TCK) ))"
}

for count in 12 1000; do
    game=$(make_game $count)
    for run in $(seq "$RUNS"); do
        read -r mapped shown cpu < <(measure "$game")
        echo "$count cannon files, run $run: chooser mapped after $mapped ms, list seen after $shown ms; waiting: $cpu ms CPU in 10 s"
    done
done
