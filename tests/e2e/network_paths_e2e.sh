#!/usr/bin/env bash
# The ways out of a network game that must never leave a player stuck, tried on the real game:
# calling where nothing listens, a name nobody knows, and a name server that never answers, each
# said on the network screen within 6 s, the screen answering all along ("Back" works); "Back"
# while hosting or calling closes the game's sockets at once, and another game hosts on the same
# port right after; the host's battle window closed by the window manager ends that game with
# status 0 and brings the guest to the main menu with a message at once; a malformed --join
# address is said on the network screen.
#   network_paths_e2e.sh GAME
source "$(dirname "$0")/e2e_lib.sh"
command -v openbox >/dev/null || { echo "openbox missing: skipped"; exit 77; }
command -v wmctrl >/dev/null || { echo "wmctrl missing: skipped"; exit 77; }
command -v ss >/dev/null || { echo "ss missing: skipped"; exit 77; }

PIDS=""
paths_cleanup() {
    for p in $PIDS; do kill "$p" 2>/dev/null || true; done
    cleanup
}
trap paths_cleanup EXIT

start_xvfb
# The window manager finds its themes in the machine's data folders, not the games' empty ones.
openbox >"$WORK/openbox.log" 2>&1 &
PIDS="$!"
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for "the window manager" 100 wm_ready

# play NAME ARGS...: a game with settings of its own (the font cache is the user's, shared:
# a new one costs seconds); its pid in PLAYED. Starts the command given in WRAP (if any) with
# the game and its arguments.
play() {
    local name=$1
    shift
    mkdir -p "$WORK/$name/run" && chmod 700 "$WORK/$name/run"
    # shellcheck disable=SC2086 # WRAP is a command and its words
    XDG_CONFIG_HOME=$WORK/$name/config XDG_RUNTIME_DIR=$WORK/$name/run \
        XDG_DATA_HOME=$WORK/$name/data XDG_DATA_DIRS=$WORK/data-dirs SDL_AUDIODRIVER=dummy \
        env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 ${WRAP:-} "$GAME" "$@" \
        >"$WORK/$name.log" 2>&1 &
    PLAYED=$!
    PIDS="$PIDS $PLAYED"
}
# The window titled exactly TITLE of the game PID, as the window manager lists it.
window_of() { wmctrl -lp | awk -v p="$1" -v t="$2" '$3 == p && substr($0, index($0, $5)) == t { print $1; exit }'; }
has_window() { [ -n "$(window_of "$1" "$2")" ]; }
# wait_window_of PID TITLE TRIES: prints the window's id; on a failure, what was shown and said.
wait_window_of() {
    wait_for_quiet "$3" has_window "$1" "$2" || {
        echo "windows shown:" >&2
        wmctrl -lp >&2 || true
        kill -0 "$1" 2>/dev/null || echo "game $1 has ended" >&2
        cat "$WORK"/*.log >&2
        fail "no '$2' of game $1"
    }
    window_of "$1" "$2"
}
# The UDP sockets the game PID has.
sockets_of() { ss -uanp | grep -c "pid=$1," || true; }
no_sockets() { [ "$(sockets_of "$1")" = 0 ]; }
# The status line of the network screen WINDOW: the box of its red text, "0x0..." when empty.
status_box() {
    import -window "$1" "$WORK/status.png" 2>/dev/null || return 1
    convert "$WORK/status.png" -crop 714x25+40+280 +repage \
        -fx '(r>0.6 && g<0.2 && b<0.2) ? 1 : 0' -format '%@' info: 2>/dev/null
}
says_something() { local b; b=$(status_box "$1") && [ "${b#0x0}" = "$b" ]; }
says_other_than() { local b; b=$(status_box "$1") && [ "${b#0x0}" = "$b" ] && [ "$b" != "$2" ]; }
now_ms() { date +%s%3N; }
at_menu() { has_window "$1" "Дроммели" && ! has_window "$1" "Дроммели: MultPlay"; }
# "Back" on the network screen WINDOW of game PID: the main menu within 1 s.
back_to_menu() {
    click_at "$2" 396 476
    wait_for "the main menu after Back (game $1)" 20 at_menu "$1"
}
end_game() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
free_port() {
    local p
    while :; do
        p=$((20000 + RANDOM % 20000))
        ss -uan | grep -q ":$p " || { echo "$p"; return; }
    done
}

# 1. Calling where nothing listens: "Подключаемся..." at once, then within 6 s something else
# with the game's socket closed, and "Back" still works.
# The call starts as the network screen shows: the times are counted from there.
FREE=$(free_port)
play nobody --join=127.0.0.1:"$FREE"
NET=$(wait_window_of "$PLAYED" "Дроммели: MultPlay" 200)
T0=$(now_ms)
wait_for "the calling status" 40 says_something "$NET"
CALLING=$(status_box "$NET")
gave_up() { says_other_than "$NET" "$CALLING" && no_sockets "$PLAYED"; }
wait_for "the game giving up on 127.0.0.1:$FREE" 120 gave_up
[ $(($(now_ms) - T0)) -le 6000 ] || fail "giving up took $(($(now_ms) - T0)) ms"
has_window "$PLAYED" "Дроммели: MultPlay" || fail "not on the network screen after giving up"
back_to_menu "$PLAYED" "$NET"
end_game "$PLAYED"

# 2. A name nobody knows: said at once, nothing left open.
play noname --join=nosuchhost.invalid
NET=$(wait_window_of "$PLAYED" "Дроммели: MultPlay" 200)
wait_for "a message for a name nobody knows" 40 says_something "$NET"
wait_for "no socket after a name nobody knows" 20 no_sockets "$PLAYED"
back_to_menu "$PLAYED" "$NET"
end_game "$PLAYED"

# 3. A name server that never answers (here one that takes every question and says nothing,
# in a network of the game's own): the screen says it is calling at once and answers
# meanwhile, and within 6 s it says something else. Needs user namespaces.
PYTHON=$(PATH=/usr/bin:/bin command -v python3 || true)
if [ -n "$PYTHON" ] && unshare -rmn true 2>/dev/null; then
    echo "nameserver 127.0.0.1" >"$WORK/resolv.conf"
    cat >"$WORK/silent_dns.sh" <<EOF
ip link set lo up
mount --bind "$WORK/resolv.conf" /etc/resolv.conf
$PYTHON -c 'import socket, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 53))
s.settimeout(1)
end = time.time() + 20
while time.time() < end:
    try: s.recv(2048)
    except OSError: pass' &
for _ in \$(seq 100); do ss -uln | grep -q '127.0.0.1:53 ' && break; sleep 0.05; done
exec "\$@"
EOF
    WRAP="unshare -rmn bash $WORK/silent_dns.sh" play silent --join=friend.example.org
    NET=$(wait_window_of "$PLAYED" "Дроммели: MultPlay" 200)
    T0=$(now_ms)
    wait_for "the calling status while the name is looked up" 20 says_something "$NET"
    [ $(($(now_ms) - T0)) -le 2000 ] || fail "the screen said nothing for $(($(now_ms) - T0)) ms"
    CALLING=$(status_box "$NET")
    wait_for "the game giving up on the silent name server" 120 says_other_than "$NET" "$CALLING"
    [ $(($(now_ms) - T0)) -le 6000 ] || fail "giving up on the name took $(($(now_ms) - T0)) ms"
    back_to_menu "$PLAYED" "$NET"
    end_game "$PLAYED"
else
    echo "no user namespaces or python3 here: the silent name server is not tried"
fi

# 4. "Back" while hosting: the port is free at once, and another game hosts on it.
PORT=$(free_port)
play host1 --host="$PORT"
HOST1=$PLAYED
NET=$(wait_window_of "$HOST1" "Дроммели: MultPlay" 200)
listens() { ss -uanp | grep "pid=$1," | grep -q ":$2 "; }
wait_for "the host listening on $PORT" 40 listens "$HOST1" "$PORT"
back_to_menu "$HOST1" "$NET"
wait_for "the host's sockets closed after Back" 20 no_sockets "$HOST1"
play host2 --host="$PORT"
wait_for "a second host on port $PORT" 200 listens "$PLAYED" "$PORT"
end_game "$PLAYED"
end_game "$HOST1"

# 5. "Back" while calling: the call's socket closed at once.
play caller --join=127.0.0.1:"$(free_port)"
NET=$(wait_window_of "$PLAYED" "Дроммели: MultPlay" 200)
wait_for "the call's socket" 40 bash -c "[ \"\$(ss -uanp | grep -c 'pid=$PLAYED,')\" != 0 ]"
back_to_menu "$PLAYED" "$NET"
wait_for "the caller's sockets closed after Back" 20 no_sockets "$PLAYED"
end_game "$PLAYED"

# 6. The host's battle window closed by the window manager: the host ends with status 0 and
# nothing on standard error but its battle line; the guest is at the main menu with a message
# within 1.5 s (the host says it leaves, so the guest need not wait for silence).
PORT=$(free_port)
play host --host="$PORT"
HOST=$PLAYED
wait_for "the host listening on $PORT" 100 listens "$HOST" "$PORT"
play guest --join=127.0.0.1:"$PORT"
GUEST=$PLAYED
HOST_BATTLE=$(wait_window_of "$HOST" "Дроммели: Бой" 200)
wait_window_of "$GUEST" "Дроммели: Бой" 200 >/dev/null
wmctrl -i -c "$HOST_BATTLE"
T0=$(now_ms)
for _ in $(seq 40); do kill -0 "$HOST" 2>/dev/null || break; sleep 0.05; done
kill -0 "$HOST" 2>/dev/null && fail "the host still runs 2 s after its window was closed"
set +e
wait "$HOST"
STATUS=$?
set -e
[ "$STATUS" = 0 ] || fail "the host ended with status $STATUS"
if grep -v '^drommel: network battle: ' "$WORK/host.log"; then
    fail "the host said more on standard error (above)"
fi
wait_for "the message on the guest's screen" 100 has_window "$GUEST" "Drommel"
has_window "$GUEST" "Дроммели" || fail "the guest is not back at the main menu"
has_window "$GUEST" "Дроммели: Бой" && fail "the battle is still shown on the guest's screen"
# Told by the host as it left, not after the silence that means a lost connection.
[ $(($(now_ms) - T0)) -le 1500 ] || fail "the guest was told after $(($(now_ms) - T0)) ms"
end_game "$GUEST"

# 7. Malformed addresses on the command line: said on the network screen, nothing opened.
for address in "" "friend:99999" "friend:abc" "[::1]:27960" "fe80::1"; do
    play malformed "--join=$address"
    NET=$(wait_window_of "$PLAYED" "Дроммели: MultPlay" 200) ||
        fail "--join='$address' did not open the network screen"
    wait_for "a message for --join='$address'" 40 says_something "$NET"
    no_sockets "$PLAYED" || fail "--join='$address' left a socket open"
    kill -0 "$PLAYED" || fail "the game ended on --join='$address'"
    end_game "$PLAYED"
done
echo "network paths e2e passed"
