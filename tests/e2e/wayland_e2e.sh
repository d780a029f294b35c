#!/usr/bin/env bash
# The game on a Wayland desktop, natively: a headless sway, the game with QT_QPA_PLATFORM=wayland,
# grim screenshots, and a real keyboard and mouse (drommel-wayland-input: the compositor's
# virtual devices, a standard us keymap). The main menu is whole; the key catcher is rounded
# with the options screen showing at its corners; F pressed there is bound, and F then fires
# in a battle. Skipped (77) only when no compositor can be started here.
#   wayland_e2e.sh GAME INPUT_TOOL
INPUT_TOOL=$2
source "$(dirname "$0")/e2e_lib.sh"

skip() {
    echo "SKIP: $*"
    exit 77
}
SWAY_PID=""
INPUT_PID=""
cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null || true
    [ -n "$INPUT_PID" ] && kill "$INPUT_PID" 2>/dev/null || true
    [ -n "$SWAY_PID" ] && kill "$SWAY_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

command -v sway >/dev/null || skip "no sway (install-deps.sh test installs it)"
command -v grim >/dev/null || fail "no grim: sway is there, the screenshots are not"

# sway will not run as root: as root it runs as nobody, in a runtime folder of its own.
RUN=$WORK/sway
mkdir -p "$RUN"
chmod 711 "$WORK"
cat >"$RUN/config" <<'EOF'
output HEADLESS-1 resolution 1024x768 bg #204060 solid_color
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
EOF
AS=()
if [ "$(id -u)" = 0 ]; then
    id nobody >/dev/null 2>&1 || skip "no user nobody to run sway as"
    chown nobody "$RUN"
    AS=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
chmod 700 "$RUN"
chmod 644 "$RUN/config"
(cd / && exec "${AS[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$RUN" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$RUN/config") >"$WORK/sway.log" 2>&1 &
SWAY_PID=$!
sway_up() { compgen -G "$RUN/wayland-[0-9]" && compgen -G "$RUN/sway-ipc.*.sock"; }
if ! wait_for_quiet 100 sway_up; then
    tail -5 "$WORK/sway.log"
    skip "the headless sway did not start"
fi
SOCKET=$(compgen -G "$RUN/wayland-[0-9]" | head -1)
export SWAYSOCK
SWAYSOCK=$(compgen -G "$RUN/sway-ipc.*.sock" | head -1)
wl() { XDG_RUNTIME_DIR=$RUN WAYLAND_DISPLAY=$SOCKET "$@"; }

coproc INPUT { wl "$INPUT_TOOL"; }
# One command to the keyboard and mouse; it answers once the compositor has it.
send() {
    local reply=""
    echo "$*" >&"${INPUT[1]}"
    read -r -t 5 reply <&"${INPUT[0]}" || true
    [ "$reply" = ok ] || fail "'$*' was not taken: $reply"
}
send size 1024 768

WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland start_game
unset WAYLAND_DISPLAY

# Where a window of this exact title is on the desktop: "x y width height".
rect_of() {
    swaymsg -t get_tree | awk -v want="\"name\": \"$1\"," '
        /"rect": \{/ { inside = 1; n = 0; next }
        inside && /[0-9]/ { gsub(/[^0-9]/, ""); r[n++] = $0; if (n == 4) inside = 0; next }
        index($0, want) { print r[0], r[1], r[2], r[3]; found = 1; exit }
        END { exit !found }'
}
# Waits for the window; sets X Y WIDTH HEIGHT to its place.
wait_window_at() {
    local place=""
    for _ in $(seq 200); do
        place=$(rect_of "$1" || true)
        [ -n "$place" ] && break
        kill -0 "$GPID" 2>/dev/null || fail "the game ended while waiting for '$1': $(cat "$WORK/game.log")"
        sleep 0.05
    done
    [ -n "$place" ] || fail "window '$1' did not appear"
    read -r X Y WIDTH HEIGHT <<<"$place"
}
grab() { wl grim "$SHOTS/$1.png"; }
# A pixel of a shot, (x, y) from the corner of the window last waited for.
at() { pixel "$1" $((X + $2)) $((Y + $3)); }
click() {
    send click $((X + $1)) $((Y + $2))
    send move 1023 767 # the pointer is drawn in the shots: out of the way
}
shows() { grab "$1" && [ "$(at "$1" "$2" "$3")" = "$4" ]; }
# Waits until a shot shows this colour at (x, y) of the window; keeps the shot.
wait_colour() { wait_for "'$1' to show $4 at $2,$3" 100 shows "$@"; }
green_at() {
    local r g b
    grab "$1" && read -r r g b < <(at "$1" "$2" "$3") && [ "$g" -gt 120 ] && [ "$r" -lt 80 ]
}
# Waits until a shot shows a green button face at (x, y) of the window; keeps the shot.
wait_button() { wait_for "'$1' to show a button at $2,$3" 100 green_at "$@"; }

# The main menu, whole: six green buttons, the title, both cannons, the grey backdrop.
wait_window_at "Дроммели"
[ "$WIDTH $HEIGHT" = "794 575" ] || fail "the menu is ${WIDTH}x$HEIGHT"
GREEN="46 127 7" GREY="192 192 192"
wait_colour menu 358 436 "$GREEN"
while read -r x y want; do
    case $want in GREEN) want=$GREEN ;; GREY) want=$GREY ;; esac
    [ "$(at menu "$x" "$y")" = "$want" ] || fail "menu at $x,$y: $(at menu "$x" "$y"), not $want"
done <<'EOF'
358 236 GREEN
358 276 GREEN
358 316 GREEN
358 356 GREEN
358 396 GREEN
442 236 GREEN
200 100 200 16 16
80 95 48 104 40
740 100 128 80 40
300 172 64 64 64
3 3 GREY
790 570 GREY
400 170 GREY
EOF

click 400 316 # Options
wait_window_at "Дроммели: Options"
wait_button options 285 420 # OK
click 224 284 # Кнопки
wait_colour buttons 300 270 "255 0 0" # the red panel of the keys
grab before
OX=$X OY=$Y
click 380 356 # I игрок Огонь
wait_window_at "Key Catcher"
[ "$WIDTH $HEIGHT" = "240 152" ] || fail "the catcher is ${WIDTH}x$HEIGHT"
wait_colour catcher 120 8 "0 0 192" # the dark blue border
# See-through corners: at each corner of the window, and just inside the rounded box, the
# options screen underneath shows; the middles of the edges are the catcher's.
for p in 0,0 3,3 6,6 239,0 236,3 233,6 0,151 3,148 6,145 239,151 236,148 233,145; do
    [ "$(at catcher "${p%,*}" "${p#*,}")" = "$(at before "${p%,*}" "${p#*,}")" ] ||
        fail "the corner at $p is not see-through: $(at catcher "${p%,*}" "${p#*,}")"
done
for p in 120,4 4,76 237,76 120,149; do
    [ "$(at catcher "${p%,*}" "${p#*,}")" != "$(at before "${p%,*}" "${p#*,}")" ] ||
        fail "the catcher is missing at $p"
done

send key 41 # F, by its place on the keyboard
for _ in $(seq 100); do rect_of "Key Catcher" >/dev/null || break; sleep 0.05; done
rect_of "Key Catcher" >/dev/null && fail "the catcher did not close on F"
X=$OX Y=$OY
click 285 420 # OK
wait_window_at "Дроммели"
grep -qx 'K1F=70' "$WORK/config/Drommel/Drommel.ini" ||
    fail "F was not taken as F: $(cat "$WORK/config/Drommel/Drommel.ini")"

wait_button menu2 358 236
click 358 236 # Play Game
wait_window_at "Дроммели: SinglePlayer"
wait_button mode 478 296
click 478 296 # BlindPlayer
wait_window_at "Дроммели: Бой"
spark_seen() {
    grab spark
    [ "$(convert "$SHOTS/spark.png" -crop "12x12+$((X + 702))+$((Y + 77))" \
        -fx '(r>0.7 && g>0.6 && b<0.5) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)" -gt 3 ]
}
send down 41
wait_for "player 1's spark after F" 100 spark_seen
send up 41
echo "wayland e2e passed"
