# Shared helpers of the end-to-end tests: a private Xvfb, the game, windows, pixels, clicks.
set -euo pipefail

GAME=$1
WORK=$(mktemp -d /tmp/drommel-e2e.XXXXXX)
SHOTS=${DROMMEL_E2E_SHOTS:-$WORK}
XPID=""
GPID=""

# On a failure the screenshots and logs are kept in a folder of their own (named on standard
# error) and the game's last words printed: a run that failed once on a busy machine is not
# easily run again.
keep_evidence() {
    local kept f
    kept=$(mktemp -d /tmp/drommel-e2e-failed.XXXXXX) || return 0
    find "$WORK" "$SHOTS" -maxdepth 1 -type f \( -name '*.png' -o -name '*.log' -o -name '*.txt' \) \
        -exec cp {} "$kept/" \; 2>/dev/null || true
    for f in "$kept"/*.log; do
        case $f in */xvfb*.log) continue ;; esac
        [ -s "$f" ] && { echo "--- the end of $(basename "$f"):"; tail -n 20 "$f"; } >&2
    done
    echo "screenshots and logs kept in $kept" >&2
}

# cleanup [STATUS]: STATUS is the script's exit status, when a trap of a script's own calls this.
cleanup() {
    local status=${1:-$?}
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null || true
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
    [ "$status" = 0 ] || [ "$status" = 77 ] || keep_evidence
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Bounded wait for a condition (a command that succeeds), polling every 50 ms.
wait_for() {
    local what=$1
    shift
    wait_for_quiet "$@" || fail "timed out waiting for $what"
}

# spawn_xvfb FIRST LAST LOG PIDVAR DISPLAYVAR: an Xvfb of our own on the first free display
# number from FIRST to LAST. Another run (another worktree, another ctest) may pick the same
# number a moment earlier: then ours ends while theirs answers, so the display is ours only
# when its lock file names our server.
spawn_xvfb() {
    local first=$1 last=$2 log=$3 n pid owner
    local -n spawned_pid=$4 spawned_display=$5
    for n in $(seq "$first" "$last"); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 ${XVFB_SCREEN:-1024x768x24} -dpi 96 -noreset -nolisten tcp >"$log" 2>&1 &
        pid=$!
        for _ in $(seq 200); do
            kill -0 $pid 2>/dev/null || break
            owner=$(tr -d ' \n' 2>/dev/null </tmp/.X$n-lock || true)
            if [ "$owner" = "$pid" ] && DISPLAY=:$n xdpyinfo_ok >/dev/null 2>&1; then
                spawned_pid=$pid
                spawned_display=:$n
                return 0
            fi
            sleep 0.05
        done
        kill $pid 2>/dev/null || true
    done
    return 1
}

start_xvfb() {
    spawn_xvfb 90 140 "$WORK/xvfb.log" XPID DISPLAY || fail "no Xvfb display could be started"
    export DISPLAY
}

xdpyinfo_ok() { xdotool getdisplaygeometry; }

# The same without failing: true when the condition held within `tries` polls.
wait_for_quiet() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    return 1
}

start_game() {
    export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
    # The game looks for its data in the XDG data folders too: keep an installed copy out.
    export XDG_DATA_HOME=$WORK/data-home XDG_DATA_DIRS=$WORK/data-dirs
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/audio.raw SDL_DISKAUDIODELAY=1
    # The game speaks the locale's language: the Russian game unless a script asks for another
    # locale in GAME_LANG (or languages in GAME_LANGUAGE), whatever the machine's own.
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="${GAME_LANG:-C.UTF-8}" \
        ${GAME_LANGUAGE:+LANGUAGE="$GAME_LANGUAGE"} "$GAME" >"$WORK/game.log" 2>&1 &
    GPID=$!
}

# The ids of the visible windows with exactly this title; status 1 when there is none (as
# xdotool's). xdotool gives up with an X error when a window goes while it walks the tree (a
# screen closing as the next one shows): it is asked again then, and status 2 tells that it
# kept failing.
window_ids() {
    local out
    for _ in $(seq 20); do
        if out=$(xdotool search --onlyvisible --name "^$1\$" 2>"$WORK/search.err"); then
            echo "$out"
            return 0
        fi
        grep -q 'X Error' "$WORK/search.err" || return 1
    done
    echo "xdotool search kept failing: $(cat "$WORK/search.err")" >&2
    return 2
}
window_id() { window_ids "$1" | head -1; }
# True when no window with this title is shown.
window_gone() {
    local status=0
    window_ids "$1" >/dev/null || status=$?
    [ "$status" = 1 ]
}

# Waits until the window with exactly this title is visible; prints its id.
wait_window() {
    local title=$1 id=""
    for _ in $(seq 200); do
        id=$(window_id "$title" || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$GPID" 2>/dev/null || fail "the game ended while waiting for '$title'"
        sleep 0.05
    done
    fail "window '$title' did not appear"
}

shot() { import -window "$1" "$SHOTS/$2.png"; }

# The colour of one pixel of a screenshot as "r g b" (0..255).
pixel() {
    convert "$SHOTS/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" info:
}

click_at() {
    xdotool mousemove --window "$1" "$2" "$3"
    xdotool click --window "$1" 1
}

# Waits until a screenshot of the window shows a green button face at (x, y); keeps the shot.
wait_painted() {
    local id=$1 name=$2 x=$3 y=$4
    wait_for "'$name' to be painted" 100 bash -c "import -window $id $SHOTS/$name.png && \
      [ \"\$(convert $SHOTS/$name.png -format '%[fx:int(255*p{$x,$y}.g)]' info:)\" -gt 120 ]"
}

# Waits up to `tries` × 50 ms for the game to end and checks its exit status; `what` says in a
# failure what the game was waiting after.
expect_exit() {
    local expected=$1 tries=$2 what=$3 status
    for _ in $(seq "$tries"); do
        kill -0 "$GPID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$GPID" 2>/dev/null && fail "the game still runs $what"
    set +e
    wait "$GPID"
    status=$?
    set -e
    GPID=""
    [ "$status" = "$expected" ] || fail "the game ended with status $status $what"
}

# Waits (bounded) for the game to end and checks that it ended with status 0.
expect_clean_exit() { expect_exit 0 100 "5 s after it was asked to end"; }

# From the main menu through "Play Game" and "SinglePlayer" to the level screen; prints its
# window id. The screenshots along the way are named PREFIXmode and PREFIXlevel.
to_level_screen() {
    local menu=$1 prefix=${2:-} mode level
    click_at "$menu" 358 236 # Play Game
    mode=$(wait_window "Дроммели: SinglePlayer")
    wait_painted "$mode" "${prefix}mode" 280 296
    click_at "$mode" 280 296 # SinglePlayer
    level=$(wait_window "Дроммели: Выбор уровня AI")
    wait_painted "$level" "${prefix}level" 245 344
    echo "$level"
}

# The screenshot NAME of the main menu shows its backdrop and red headline, not the plain grey
# of a game that did not find its data.
expect_full_menu() {
    local name=$1 r g b reds
    read -r r g b < <(pixel "$name" 100 100)
    [ "$r $g $b" != "192 192 192" ] || fail "the plain grey menu in $name: the game's data was not found"
    reds=$(convert "$SHOTS/$name.png" -crop 794x200+0+0 -fx '(r>0.55 && g<0.3 && b<0.3) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)
    [ "$reds" -gt 500 ] || fail "no red headline on the menu in $name ($reds red pixels)"
}

# From the main menu through "Play Game" and "BlindPlayer" into a battle, with the keyboard
# on the battle window; prints that window's id.
enter_blind_battle() {
    local menu=$1 mode battle
    click_at "$menu" 358 236 # Play Game
    mode=$(wait_window "Дроммели: SinglePlayer")
    wait_painted "$mode" mode 478 296
    click_at "$mode" 478 296 # BlindPlayer
    battle=$(wait_window "Дроммели: Бой")
    xdotool mousemove --window "$battle" 5 5
    xdotool windowfocus "$battle"
    echo "$battle"
}

# Stars on the battle's background.
# The open background: between the scores and the status line, clear of both cannons' rows.
AREA=760x400+17+70
# Counts the pixels of a screenshot (or a crop of it) from its colour histogram: stars (blue
# 255, red = green below 255), then strays (neither black nor a star colour).
pixel_counts() {
    convert "$SHOTS/$1.png" -crop "${2:-$AREA}" +repage -depth 8 -format %c histogram:info:- |
        awk -F'[:(),]+' '{ n = $1; r = $3; g = $4; b = $5
            if (b == 255 && r == g && r < 255) stars += n; else if (r + g + b > 0) strays += n }
            END { print stars + 0, strays + 0 }'
}
stars_in() { pixel_counts "$@" | cut -d' ' -f1; }
strays_in() { pixel_counts "$@" | cut -d' ' -f2; }
