#!/usr/bin/env bash
# Runs the start-up and idle benchmark (idle_bench) on a private Xvfb with SDL's dummy audio
# driver and a fresh settings folder, against the empty Qt window of the same build.
# Usage: tools/bench/measure.sh [build-dir] [idle_bench options]
#   e.g. tools/bench/measure.sh build --rounds 15 --idle-rounds 3 --window 30
#        tools/bench/measure.sh build --game before=/tmp/old/game/drommel   (compares two builds)
#        BENCH_SCALE=2 tools/bench/measure.sh build   (a 2560 x 1600 screen whose desktop asks
#                                                     for 2x: the game and the empty window at 2x)
set -euo pipefail
BUILD=${1:-build}
[ $# -gt 0 ] && shift
WORK=$(mktemp -d)
XPIDS=()
trap 'for p in "${XPIDS[@]}"; do kill $p 2>/dev/null; done; rm -rf "$WORK"' EXIT
# Starts an Xvfb on the first free display number from $1 on; sets DISPLAY_STARTED.
start_xvfb() {
    for n in $(seq "$1" 199); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 "$SCREEN" -dpi 96 -noreset -nolisten tcp >/dev/null 2>&1 &
        local pid=$!
        for _ in $(seq 100); do
            if DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1; then
                XPIDS+=("$pid")
                # Xft.dpi as a desktop sets it: Qt scales the empty window, the game itself.
                [ "$SCALE" = 1 ] || DISPLAY=:$n xprop -root -f RESOURCE_MANAGER 8s \
                    -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%d\n' $((96 * SCALE)))"
                DISPLAY_STARTED=:$n
                return 0
            fi
            sleep 0.05
        done
        kill $pid
    done
    echo "no Xvfb display could be started" >&2
    exit 1
}
SCALE=${BENCH_SCALE:-1}
SCREEN=1024x768x24
[ "$SCALE" = 1 ] || SCREEN=2560x1600x24
start_xvfb 170
export DISPLAY=$DISPLAY_STARTED
# A second X server for the empty window that holds the same keys as the battle beside it:
# one server has one keyboard focus.
start_xvfb $((${DISPLAY#:} + 1))
SECOND=$DISPLAY_STARTED
# The Russian game unless BENCH_LANG names another locale (then give the menu's title with
# --menu-title, and --idle-rounds 0: the battle rounds go through the Russian titles).
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=${BENCH_LANG:-C.UTF-8}
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$BUILD/tools/bench/idle_bench" --empty "$BUILD/tools/bench/empty_window" \
    --game "Drommel=$BUILD/game/drommel" --second-display "$SECOND" --scale "$SCALE" "$@"
