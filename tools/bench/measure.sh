#!/usr/bin/env bash
# Measures the game beside an empty Qt window on a private Xvfb:
#   start-up: from the exec to the first screenshot that shows the painted window
#   memory:   VmRSS of the running menu
#   cpu:      CPU seconds (user + system) over 30 s of an idle battle, of a battle with both
#             fire keys held, and of an empty window with a 50 ms repaint timer
# Usage: tools/bench/measure.sh [build-dir]
set -euo pipefail
BUILD=${1:-build}
GAME=$BUILD/game/drommel
EMPTY=$BUILD/tools/bench/empty_window
WORK=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$WORK"' EXIT
n=77
Xvfb :$n -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=:$n XDG_CONFIG_HOME=$WORK/config SDL_AUDIODRIVER=dummy
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' /proc/$1/stat; }
rss_kb() { awk '/VmRSS/ {print $2}' /proc/$1/status; }

# Start-up: milliseconds until the window is mapped (xdotool polled back to back, a few ms
# apart), and until a screenshot shows the pixel ($3,$4) painted with a green channel above 100
# (the game's first button, the empty window's grey); a screenshot takes about 60 ms.
startup() {
    local bin=$1 title=$2 x=$3 y=$4 t0 id pid mapped
    t0=$(ms)
    "$bin" >/dev/null 2>&1 &
    pid=$!
    until id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [ -n "$id" ]; do :; done
    mapped=$(( $(ms) - t0 ))
    until import -window "$id" "$WORK/s.png" 2>/dev/null &&
        [ "$(convert "$WORK/s.png" -format "%[fx:int(255*p{$x,$y}.g)]" info:)" -gt 100 ]; do :; done
    echo "$mapped $(( $(ms) - t0 )) $pid"
}

report_startup() {
    local name=$1 bin=$2 title=$3 x=$4 y=$5 mapped=0 painted=0 rss=0 runs=10
    for _ in $(seq $runs); do
        read -r m p pid < <(startup "$bin" "$title" "$x" "$y")
        sleep 1
        mapped=$(( mapped + m )); painted=$(( painted + p )); rss=$(( rss + $(rss_kb "$pid") ))
        kill "$pid"; wait "$pid" 2>/dev/null || true
    done
    echo "$name: mapped after $(( mapped / runs )) ms, seen painted after $(( painted / runs )) ms, RSS $(( rss / runs / 1024 )) MB (means of $runs runs)"
}

report_startup "empty Qt window" "$EMPTY" empty 358 236
report_startup "Drommel main menu" "$GAME" "Дроммели" 358 236

cpu_over_30s() {
    local pid=$1 a b
    a=$(cpu_ticks "$pid"); sleep 30; b=$(cpu_ticks "$pid")
    echo "$(( (b - a) * 1000 / $(getconf CLK_TCK) ))"
}

"$EMPTY" 50 >/dev/null 2>&1 & epid=$!
sleep 2
echo "empty Qt window with a 50 ms repaint timer: $(cpu_over_30s $epid) ms CPU in 30 s"
kill $epid

# Into a two-player battle through the menus; prints the game's pid.
start_battle() {
    local id gpid
    "$GAME" >/dev/null 2>&1 & gpid=$!
    for _ in $(seq 200); do id=$(xdotool search --onlyvisible --name '^Дроммели$' 2>/dev/null | head -1 || true); [ -n "$id" ] && break; sleep 0.05; done
    xdotool mousemove --window "$id" 400 236 click --window "$id" 1   # Play Game
    for _ in $(seq 200); do id=$(xdotool search --onlyvisible --name '^Дроммели: SinglePlayer$' 2>/dev/null | head -1 || true); [ -n "$id" ] && break; sleep 0.05; done
    xdotool mousemove --window "$id" 400 296 click --window "$id" 1   # DoublePlayer
    for _ in $(seq 200); do id=$(xdotool search --onlyvisible --name '^Дроммели: DoublePlayer$' 2>/dev/null | head -1 || true); [ -n "$id" ] && break; sleep 0.05; done
    xdotool mousemove --window "$id" 408 332 click --window "$id" 1   # Doubleplay
    for _ in $(seq 200); do id=$(xdotool search --onlyvisible --name '^Дроммели: Бой$' 2>/dev/null | head -1 || true); [ -n "$id" ] && break; sleep 0.05; done
    xdotool mousemove --window "$id" 10 10
    xdotool windowfocus "$id"
    sleep 2
    echo "$gpid"
}

# Nothing moving at all: bonuses switched off in the settings.
mkdir -p "$XDG_CONFIG_HOME/Drommel"
printf '[Game]\nIsBonus=2\n' > "$XDG_CONFIG_HOME/Drommel/Drommel.ini"
gpid=$(start_battle)
echo "Drommel battle with nothing moving (bonuses off): $(cpu_over_30s $gpid) ms CPU in 30 s"
kill $gpid
# The same without any audio device: what the battle itself costs, without SDL's audio thread.
gpid=$(SDL_AUDIODRIVER=none start_battle)
echo "Drommel battle with nothing moving, no audio device: $(cpu_over_30s $gpid) ms CPU in 30 s"
kill $gpid
rm "$XDG_CONFIG_HOME/Drommel/Drommel.ini"

gpid=$(start_battle)
echo "Drommel idle battle (bonuses falling): $(cpu_over_30s $gpid) ms CPU in 30 s"
xdotool keydown Tab keydown Control_R
echo "Drommel battle, both fire keys held: $(cpu_over_30s $gpid) ms CPU in 30 s"
xdotool keyup Tab keyup Control_R
kill $gpid
