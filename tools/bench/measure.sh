#!/usr/bin/env bash
# Runs the start-up and idle benchmark (idle_bench) on a private Xvfb with SDL's dummy audio
# driver and a fresh settings folder, against the empty Qt window of the same build.
# Usage: tools/bench/measure.sh [build-dir] [idle_bench options]
#   e.g. tools/bench/measure.sh build --rounds 15 --idle-rounds 3 --window 30
#        tools/bench/measure.sh build --game before=/tmp/old/game/drommel   (compares two builds)
set -euo pipefail
BUILD=${1:-build}
[ $# -gt 0 ] && shift
WORK=$(mktemp -d)
XPID=""
trap '[ -n "$XPID" ] && kill $XPID 2>/dev/null; rm -rf "$WORK"' EXIT
for n in $(seq 170 199); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp >/dev/null 2>&1 &
    XPID=$!
    export DISPLAY=:$n
    for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break 2; sleep 0.05; done
    kill $XPID; XPID=""
done
[ -n "$XPID" ] || { echo "no Xvfb display could be started" >&2; exit 1; }
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$BUILD/tools/bench/idle_bench" --empty "$BUILD/tools/bench/empty_window" \
    --game "Drommel=$BUILD/game/drommel" "$@"
