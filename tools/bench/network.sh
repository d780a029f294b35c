#!/usr/bin/env bash
# The network battle measured over drommel-udp-relay on this machine: for each round trip (0,
# 50, 100 and 200 ms by default) a host and a guest on two private Xvfb displays play with
# both fire keys held; then a local two-player battle (BlindPlayer) with the fire key held.
#   bytes/s each way   what passed the relay, ENet's own traffic included
#   stalls             frames more than 150 ms late, per minute, as each game reports them
#   longest wait       the longest a frame waited beyond its 50 ms
#   CPU per 30 s       user + system of each game over the window, against the local battle
#   wake-ups/s         each game's voluntary context switches over the window, all threads
#   key to screen      from the fire key going down (XTest) to the game's spark on that
#                      player's own screen (build/tools/bench/key_latency, stars and bonuses
#                      off so only the answer changes the pixels), median and 90th percentile
#                      of KEY_ROUNDS presses at random moments; the host, then the guest, then
#                      a local two-player battle as the yardstick
# Usage: tools/bench/network.sh [build-dir] [seconds per run, default 30] [round trips...]
#        KEY_ROUNDS=40 by default; GAME=path/to/drommel measures another build of the game
set -euo pipefail
BUILD=${1:-build}
SECONDS_PER_RUN=${2:-30}
shift $(($# > 2 ? 2 : $#))
TRIPS=("$@")
[ ${#TRIPS[@]} -gt 0 ] || TRIPS=(0 50 100 200)
GAME=${GAME:-$BUILD/game/drommel}
RELAY=$BUILD/tools/udp_relay/drommel-udp-relay
PROBE=$BUILD/tools/bench/key_latency
KEY_ROUNDS=${KEY_ROUNDS:-40}
[ -x "$PROBE" ] || { echo "$PROBE is missing: build the key_latency target (needs libxtst-dev)" >&2; exit 1; }
WORK=$(mktemp -d)
PIDS=()
trap 'for p in "${PIDS[@]}"; do kill $p 2>/dev/null || true; done; rm -rf "$WORK"' EXIT

# Starts an Xvfb on the first free display from $1 on; prints its name.
start_xvfb() {
    for n in $(seq "$1" 199); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp >/dev/null 2>&1 &
        PIDS+=("$!")
        for _ in $(seq 100); do
            DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && { DISPLAY_STARTED=:$n; return 0; }
            sleep 0.05
        done
    done
    echo "no Xvfb display could be started" >&2
    exit 1
}
start_xvfb 150
D1=$DISPLAY_STARTED
start_xvfb $((${D1#:} + 1))
D2=$DISPLAY_STARTED

cpu_ticks() { awk '{print $14 + $15}' /proc/$1/stat; }
wakeups() { cat /proc/$1/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }
ms_of() { echo $(($1 * 1000 / $(getconf CLK_TCK))); }
# play NAME DISPLAY ARGS...: a game with a home of its own, in the background; sets PLAYED.
# With QUIET_FIELD=1 the game plays with no stars and no bonuses.
play() {
    local name=$1 display=$2
    shift 2
    mkdir -p "$WORK/$name/run" "$WORK/$name/config/Drommel" && chmod 700 "$WORK/$name/run"
    if [ "${QUIET_FIELD:-0}" = 1 ]; then
        printf '[Game]\nStarOn=2\nIsBonus=2\n' >"$WORK/$name/config/Drommel/Drommel.ini"
    else
        rm -f "$WORK/$name/config/Drommel/Drommel.ini"
    fi
    HOME=$WORK/$name XDG_CONFIG_HOME=$WORK/$name/config XDG_RUNTIME_DIR=$WORK/$name/run \
        DISPLAY=$display SDL_AUDIODRIVER=dummy "$GAME" "$@" 2>"$WORK/$name.log" &
    PLAYED=$!
    PIDS+=("$PLAYED")
}
wait_title() {
    local display=$1 title=$2 id=""
    for _ in $(seq 300); do
        id=$(DISPLAY=$display xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    echo "no window '$title' on $display" >&2
    exit 1
}
hold_fire() {
    DISPLAY=$1 xdotool mousemove --window "$2" 5 5
    DISPLAY=$1 xdotool windowfocus "$2"
    DISPLAY=$1 xdotool keydown Tab
}

# probe DISPLAY WINDOW X [PRESSES]: the fire key's way to the screen in a column 12 pixels wide at X,
# where that player's spark shows (player 1's at x 704, player 2's at x 48).
probe() {
    DISPLAY=$1 xdotool mousemove --window "$2" 5 5
    DISPLAY=$1 xdotool windowfocus "$2"
    sleep 0.5
    DISPLAY=$1 "$PROBE" "$2" "$3" 12 Tab Tab "${4:-$KEY_ROUNDS}" |
        awk '{ printf "%s/%s", int($4 + 0.5), int($8 + 0.5); if ($14 > 0) printf " (%d missed)", $14 }'
}

# to_mode X: a local game on D1 through the menu to the mode screen, whose button at (X, 296)
# is clicked (BlindPlayer 478, DoublePlayer 400).
to_mode() {
    local menu mode
    play local "$D1"
    menu=$(wait_title "$D1" "Дроммели")
    sleep 1
    DISPLAY=$D1 xdotool mousemove --window "$menu" 358 236 click 1
    mode=$(wait_title "$D1" "Дроммели: SinglePlayer")
    sleep 0.5
    DISPLAY=$D1 xdotool mousemove --window "$mode" "$1" 296 click 1
}

# The local battles first: the yardsticks.
to_mode 478
LOCAL=$(wait_title "$D1" "Дроммели: Бой")
hold_fire "$D1" "$LOCAL"
sleep 2
a=$(cpu_ticks $PLAYED)
w=$(wakeups $PLAYED)
sleep "$SECONDS_PER_RUN"
LOCAL_CPU=$(ms_of $(( ($(cpu_ticks $PLAYED) - a) * 30 / SECONDS_PER_RUN )))
LOCAL_WAKE=$(( ($(wakeups $PLAYED) - w) / SECONDS_PER_RUN ))
DISPLAY=$D1 xdotool keyup Tab
kill $PLAYED
printf 'local battle (BlindPlayer, fire held): CPU %d ms per 30 s, %d wake-ups/s\n' "$LOCAL_CPU" "$LOCAL_WAKE"

QUIET_FIELD=1 to_mode 400
PAIR=$(wait_title "$D1" "Дроммели: DoublePlayer")
sleep 0.5
DISPLAY=$D1 xdotool mousemove --window "$PAIR" 408 332 click 1
LOCAL=$(wait_title "$D1" "Дроммели: Бой")
# The yardstick every row is read against: twice the presses.
LOCAL_KEY=$(probe "$D1" "$LOCAL" 700 $((2 * KEY_ROUNDS)))
kill $PLAYED
printf 'local battle (DoublePlayer, player 1): fire key to screen %s ms (median/90th percentile)\n\n' "$LOCAL_KEY"

# meet TRIP PORT: a host on D1, the relay, a guest on D2 through it, both in battle; sets HOST,
# GUEST, RELAY_PID, HB and GB.
meet() {
    play host "$D1" --host=$2
    HOST=$PLAYED
    "$RELAY" --listen $(($2 + 1)) --to $2 --delay $(($1 / 2)) --jitter 0 --loss 0 \
        --stats "$WORK/relay.txt" &
    RELAY_PID=$!
    PIDS+=("$RELAY_PID")
    play guest "$D2" --join=127.0.0.1:$(($2 + 1))
    GUEST=$PLAYED
    HB=$(wait_title "$D1" "Дроммели: Бой")
    GB=$(wait_title "$D2" "Дроммели: Бой")
}
# part: the relay stops, the guest leaves by Exit, both games end.
part() {
    kill "$RELAY_PID"
    wait "$RELAY_PID" 2>/dev/null || true
    DISPLAY=$D2 xdotool mousemove --window "$GB" 400 544 click 1
    wait_title "$D1" "Drommel" >/dev/null || true
    kill $HOST $GUEST 2>/dev/null || true
    wait $HOST $GUEST 2>/dev/null || true
}

printf '%-6s %-6s %-13s %-12s %-12s %-24s %-10s %-19s\n' "round" "input" "bytes/s" "stalls/min" "longest wait" "CPU ms/30 s (x local)" "wake-ups/s" "key to screen ms"
printf '%-6s %-6s %-13s %-12s %-12s %-24s %-10s %-19s\n' "trip" "delay" "host> <guest" "host guest" "host guest" "host        guest" "host guest" "host     guest"
port=$((21000 + RANDOM % 10000))
for trip in "${TRIPS[@]}"; do
    port=$((port + 2))
    meet "$trip" "$port"
    hold_fire "$D1" "$HB"
    hold_fire "$D2" "$GB"
    sleep 2
    h=$(cpu_ticks $HOST)
    g=$(cpu_ticks $GUEST)
    hw=$(wakeups $HOST)
    gw=$(wakeups $GUEST)
    sleep "$SECONDS_PER_RUN"
    HCPU=$(ms_of $(( ($(cpu_ticks $HOST) - h) * 30 / SECONDS_PER_RUN )))
    GCPU=$(ms_of $(( ($(cpu_ticks $GUEST) - g) * 30 / SECONDS_PER_RUN )))
    wake="$(( ($(wakeups $HOST) - hw) / SECONDS_PER_RUN )) $(( ($(wakeups $GUEST) - gw) / SECONDS_PER_RUN ))"
    DISPLAY=$D1 xdotool keyup Tab
    DISPLAY=$D2 xdotool keyup Tab
    # Both games say how the network held up as they leave.
    part
    seconds=$((SECONDS_PER_RUN + 2))
    up=$(awk '/to_server_bytes/ {print $2}' "$WORK/relay.txt")
    down=$(awk '/to_client_bytes/ {print $2}' "$WORK/relay.txt")
    stat() { sed -n "s/.*network battle: \([0-9]*\) frames, \([0-9]*\) stalls over 150 ms, longest wait \([0-9-]*\) ms, input delay \([0-9]*\) ms.*/\\$2/p" "$WORK/$1.log" | tail -1; }
    frames_h=$(stat host 1)
    minutes=$(awk -v f="${frames_h:-0}" 'BEGIN { m = f * 0.05 / 60; print (m > 0 ? m : 1) }')
    delay=$(stat host 4)
    stalls="$(awk -v s="$(stat host 2)" -v m="$minutes" 'BEGIN{printf "%.1f", s / m}') $(awk -v s="$(stat guest 2)" -v m="$minutes" 'BEGIN{printf "%.1f", s / m}')"
    waits="$(stat host 3) $(stat guest 3)"
    cpu="$HCPU ($(awk -v a=$HCPU -v b=$LOCAL_CPU 'BEGIN{printf "%.2f", a / b}'))  $GCPU ($(awk -v a=$GCPU -v b=$LOCAL_CPU 'BEGIN{printf "%.2f", a / b}'))"

    # The key's way to the screen, each side in turn, on a quiet field.
    port=$((port + 2))
    QUIET_FIELD=1 meet "$trip" "$port"
    host_key=$(probe "$D1" "$HB" 700)
    guest_key=$(probe "$D2" "$GB" 48)
    part
    printf '%-6s %-6s %-13s %-12s %-12s %-24s %-10s %-19s\n' "$trip" "$delay" "$((down / seconds)) $((up / seconds))" \
        "$stalls" "$waits" "$cpu" "$wake" "$host_key  $guest_key"
done
echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
