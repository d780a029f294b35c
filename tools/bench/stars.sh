#!/usr/bin/env bash
# Measures what the star field costs, on a private Xvfb:
#   cpu:     CPU seconds (user + system) over 30 s of a two-player battle with nothing else
#            moving (bonuses off), with the star field on and off, taken in turns
#   scatter: the time of the first scatter of 500 stars as a battle is shown, and of later ones
#            (tools/bench/star_scatter)
# Usage: tools/bench/stars.sh [build-dir] [rounds]
set -euo pipefail
BUILD=${1:-build}
ROUNDS=${2:-2}
GAME=$BUILD/game/drommel
SCATTER=$BUILD/tools/bench/star_scatter
WORK=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$WORK"' EXIT
n=78
Xvfb :$n -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=:$n XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run SDL_AUDIODRIVER=dummy
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

cpu_ticks() { awk '{print $14 + $15}' /proc/$1/stat; }
cpu_over_30s() {
    local pid=$1 a b
    a=$(cpu_ticks "$pid"); sleep 30; b=$(cpu_ticks "$pid")
    echo "$(( (b - a) * 1000 / $(getconf CLK_TCK) ))"
}
wait_title() {
    local id=""
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && break
        sleep 0.05
    done
    echo "$id"
}

# Into a two-player battle through the menus; prints the game's pid.
start_battle() {
    local id gpid
    "$GAME" >/dev/null 2>&1 & gpid=$!
    id=$(wait_title 'Дроммели')
    xdotool mousemove --window "$id" 400 236 click --window "$id" 1   # Play Game
    id=$(wait_title 'Дроммели: SinglePlayer')
    xdotool mousemove --window "$id" 400 296 click --window "$id" 1   # DoublePlayer
    id=$(wait_title 'Дроммели: DoublePlayer')
    xdotool mousemove --window "$id" 408 332 click --window "$id" 1   # Doubleplay
    id=$(wait_title 'Дроммели: Бой')
    xdotool mousemove --window "$id" 10 10
    xdotool windowfocus "$id"
    sleep 2
    echo "$gpid"
}

mkdir -p "$XDG_CONFIG_HOME/Drommel"
for round in $(seq "$ROUNDS"); do
    for stars in 1 2; do
        printf '[Game]\nIsBonus=2\nStarOn=%s\n' "$stars" >"$XDG_CONFIG_HOME/Drommel/Drommel.ini"
        gpid=$(start_battle)
        [ "$stars" = 1 ] && what="on " || what="off"
        echo "round $round, star field $what: $(cpu_over_30s "$gpid") ms CPU in 30 s of battle"
        kill "$gpid"; wait "$gpid" 2>/dev/null || true
    done
done

"$SCATTER" 10 "$BUILD/game"
