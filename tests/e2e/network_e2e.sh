#!/usr/bin/env bash
# Two players on two displays, each game with its own home, meet over 127.0.0.1 through a
# relay that adds delay, jitter and loss: the host holds S and the guest sees the left cannon
# go down; the guest fires and the host sees its spark at the left edge, level with the
# guest's cannon; the host shoots the guest and both screens show the same score; the guest's
# game killed, the host is back at the main menu with "Соединение потеряно" within 5 s. While
# the host's cannon goes down, junk floods the host's port, 10,000 datagrams a second.
#   network_e2e.sh GAME RELAY
source "$(dirname "$0")/e2e_lib.sh"
RELAY=$2
RPID="" HPID="" X2PID="" FPID=""
network_cleanup() {
    local status=$?
    for p in $FPID $RPID $HPID $X2PID; do kill "$p" 2>/dev/null || true; done
    cleanup "$status"
}
trap network_cleanup EXIT

# The host's display is the shared helpers' one; the guest gets a second.
start_xvfb
HOST_DISPLAY=$DISPLAY
spawn_xvfb 141 190 "$WORK/xvfb2.log" X2PID GUEST_DISPLAY || fail "no second Xvfb display could be started"

# Ports of our own, free on this machine (no socket bound to them now).
udp_port_free() { ! cat /proc/net/udp /proc/net/udp6 2>/dev/null | awk '{ print $2 }' | grep -qi ":$(printf %04X "$1")\$"; }
for _ in $(seq 50); do
    HOST_PORT=$((20000 + RANDOM % 20000))
    RELAY_PORT=$((HOST_PORT + 1))
    udp_port_free $HOST_PORT && udp_port_free $RELAY_PORT && break
done

# play NAME DISPLAY ARGS...: a game with a home of its own; prints its pid.
play() {
    local name=$1 display=$2
    shift 2
    mkdir -p "$WORK/$name/run" "$WORK/$name/config/Drommel" && chmod 700 "$WORK/$name/run"
    # A black battle without bonuses: each game scatters its own stars, and one under an edge
    # of a score's digits on one screen only would tell the scores apart; a falling bonus
    # taken by a shot of the test (the skull) would change the battle the test expects.
    printf '[Game]\nStarOn=2\nIsBonus=2\n' >"$WORK/$name/config/Drommel/Drommel.ini"
    HOME=$WORK/$name XDG_CONFIG_HOME=$WORK/$name/config XDG_RUNTIME_DIR=$WORK/$name/run \
        XDG_DATA_HOME=$WORK/$name/data XDG_DATA_DIRS=$WORK/data-dirs DISPLAY=$display \
        SDL_AUDIODRIVER=dummy "$GAME" "$@" >"$WORK/$name.log" 2>&1 &
    echo $!
}
on() { DISPLAY=$1 "${@:2}"; }
battle_on() { on "$1" window_id 'Дроммели: Бой'; }
shown_on() { on "$1" window_ids "$2" >/dev/null; }

HPID=$(play host "$HOST_DISPLAY" --host=$HOST_PORT)
"$RELAY" --listen $RELAY_PORT --to $HOST_PORT --delay 40 --jitter 20 --loss 0.02 \
    --stats "$WORK/relay.txt" &
RPID=$!
GPID=$(play guest "$GUEST_DISPLAY" --join=127.0.0.1:$RELAY_PORT)
wait_for "the battle on the host's screen" 200 shown_on "$HOST_DISPLAY" 'Дроммели: Бой'
wait_for "the battle on the guest's screen" 200 shown_on "$GUEST_DISPLAY" 'Дроммели: Бой'
HOST_BATTLE=$(battle_on "$HOST_DISPLAY")
GUEST_BATTLE=$(battle_on "$GUEST_DISPLAY")
for d in "$HOST_DISPLAY $HOST_BATTLE" "$GUEST_DISPLAY $GUEST_BATTLE"; do
    set -- $d
    on "$1" xdotool mousemove --window "$2" 5 5
    on "$1" xdotool windowfocus "$2"
done

# shot_on DISPLAY WINDOW NAME
shot_on() { on "$1" import -window "$2" "$SHOTS/$3.png"; }
# The top row of the cannon at the left (x 16) or right (x 712) edge of a screenshot: the
# first row of its column with cannon colours (stars, were there any, are lone bluish pixels,
# left out).
cannon_top() {
    convert "$SHOTS/$1.png" -crop 32x470+$2+55 +repage \
        -fx '(r+g+b > 0.6 && !(b > 0.99 && r == g)) ? 1 : 0' -format '%@' info: |
        sed -E 's/^[0-9]+x[0-9]+\+[0-9]+\+([0-9]+)$/\1/'
}

# The guest's screen: both cannons where the battle puts them, once the battle is painted (a
# window is shown a moment before its first paint).
left_at_top() {
    shot_on "$GUEST_DISPLAY" "$GUEST_BATTLE" guest-start
    LEFT0=$(cannon_top guest-start 16)
    [ -n "$LEFT0" ] && [ "$LEFT0" -lt 30 ]
}
wait_for_quiet 100 left_at_top ||
    fail "the left cannon does not start at the top on the guest's screen (${LEFT0:-not seen})"
[ "$(stars_in guest-start)" = 0 ] || fail "stars on the guest's screen: its settings were not read"

# The guest fires: on the host's screen player 2's spark shows at the left edge (Left 720
# twips, 48 px), level with the guest's cannon (its centre at 7245 twips, 483 px).
guest_spark_seen() {
    shot_on "$HOST_DISPLAY" "$HOST_BATTLE" host-spark
    [ "$(convert "$SHOTS/host-spark.png" -crop 14x20+46+472 -fx '(r>0.7 && g>0.6 && b<0.5) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:)" -gt 3 ]
}
on "$GUEST_DISPLAY" xdotool keydown Tab
wait_for "the guest's spark on the host's screen" 60 guest_spark_seen
on "$GUEST_DISPLAY" xdotool keyup Tab

# The host holds S: on the guest's screen the left cannon goes down, to the bottom, level
# with the guest's.
left_down() {
    shot_on "$GUEST_DISPLAY" "$GUEST_BATTLE" guest-down
    local left right
    left=$(cannon_top guest-down 16)
    right=$(cannon_top guest-down 712)
    [ $((right - left)) -lt 10 ]
}
"$RELAY" --flood $HOST_PORT --rate 10000 --seconds 6 >"$WORK/flood.txt" &
FPID=$!
on "$HOST_DISPLAY" xdotool keydown s
wait_for "the left cannon going down on the guest's screen" 200 left_down
on "$HOST_DISPLAY" xdotool keyup s
wait "$FPID"
FPID=""
grep -q "^flooded [0-9]" "$WORK/flood.txt" || fail "the flood did not run"

# The host shoots the guest (five machine-gun hits): both screens show the same score.
score_pixels() {
    convert "$SHOTS/$1.png" -crop 105x49+80+8 +repage -fx '(g>0.3 && r<0.2 && b<0.2) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:
}
shot_on "$HOST_DISPLAY" "$HOST_BATTLE" host-before
[ "$(stars_in host-before)" = 0 ] || fail "stars on the host's screen: its settings were not read"
ZERO=$(score_pixels host-before)
same_score() {
    shot_on "$HOST_DISPLAY" "$HOST_BATTLE" host-score
    shot_on "$GUEST_DISPLAY" "$GUEST_BATTLE" guest-score
    local h g
    h=$(score_pixels host-score)
    g=$(score_pixels guest-score)
    [ "$h" != "$ZERO" ] && [ "$h" = "$g" ]
}
on "$HOST_DISPLAY" xdotool keydown Tab
wait_for "the same new score on both screens" 100 same_score
on "$HOST_DISPLAY" xdotool keyup Tab

# The guest's game killed: the host is back at the main menu with the message within 5 s of
# the kill, on the clock; a poll counts for the time it started, so a slow poll on a busy
# machine is not held against the game.
KILLED=$(date +%s%3N)
kill -9 "$GPID"
GPID=""
LIMIT_MS=5000
until ASKED=$(date +%s%3N) && shown_on "$HOST_DISPLAY" Drommel; do
    [ $((ASKED - KILLED)) -le "$LIMIT_MS" ] || fail "no message on the host's screen $LIMIT_MS ms after the guest's end"
    sleep 0.05
done
[ $((ASKED - KILLED)) -le "$LIMIT_MS" ] || fail "the message on the host's screen came $((ASKED - KILLED)) ms after the guest's end"
shown_on "$HOST_DISPLAY" 'Дроммели' || fail "the host is not back at the main menu"
[ -z "$(battle_on "$HOST_DISPLAY")" ] || fail "the battle is still shown on the host's screen"
kill "$RPID"
wait "$RPID" || true
RPID=""
echo "network e2e passed; the message after $((ASKED - KILLED)) ms; $(cat "$WORK/flood.txt"); relay: $(tr '\n' ' ' <"$WORK/relay.txt")"
