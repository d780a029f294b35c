#!/usr/bin/env bash
# The command line as a user meets it, with no display at all unless a case names one:
# each case gives the arguments, the display, the status it must end with and what its
# output must show. Usage: command_line_test.sh GAME VERSION
set -uo pipefail
GAME=$1
VERSION=$2
# The game speaks the locale's language: Russian here, whatever the machine's own, but where a
# case names another.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
WORK=$(mktemp -d /tmp/drommel-cli.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0

# check NAME DISPLAY STATUS STREAM PATTERN ARGS...: runs the game with DISPLAY (empty: none),
# expects the status, and the pattern (extended regex) on the stream (out or err); the other
# stream must stay empty. Variables in with_env are set for the run.
with_env=()
check() {
    local name=$1 display=$2 want=$3 stream=$4 pattern=$5
    shift 5
    local status
    if [ -n "$display" ]; then
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY="$display" \
            XDG_RUNTIME_DIR="$WORK" "${with_env[@]}" timeout 20 "$GAME" "$@" >"$WORK/out" 2>"$WORK/err"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$WORK" \
            "${with_env[@]}" timeout 20 "$GAME" "$@" >"$WORK/out" 2>"$WORK/err"
    fi
    status=$?
    local other=err
    [ "$stream" = err ] && other=out
    local problem=""
    [ "$status" = "$want" ] || problem="status $status, expected $want"
    grep -Eq -- "$pattern" "$WORK/$stream" || problem="$problem; std$stream lacks /$pattern/"
    if [ "$stream" = out ] && [ -s "$WORK/err" ]; then problem="$problem; unexpected stderr"; fi
    if [ "$stream" = err ] && [ -s "$WORK/out" ]; then problem="$problem; unexpected stdout"; fi
    if [ -n "$problem" ]; then
        echo "FAIL $name: ${problem#; }"
        sed 's/^/  out: /' "$WORK/out"
        sed 's/^/  err: /' "$WORK/err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# One line, exactly.
one_line() { [ "$(wc -l <"$WORK/$1")" = 1 ] || { echo "FAIL $2: more than one line on std$1"; failures=$((failures + 1)); }; }

check "--version" "" 0 out "^drommel ${VERSION//./\\.}\$" --version
one_line out --version
check "-v" "" 0 out "^drommel ${VERSION//./\\.}\$" -v
check "--help" "" 0 out "^Usage: drommel \[options\]" --help
grep -q -- "--version" "$WORK/out" || { echo "FAIL --help: --version is not listed"; failures=$((failures + 1)); }
check "-h" "" 0 out "Дроммели" -h
with_env=(LANG=en_US.UTF-8)
check "--help in English" "" 0 out "^Drommel: a duel of two cannons" --help
LC_ALL=C grep -q $'[\xd0\xd1]' "$WORK/out" && { echo "FAIL --help in English: Russian words"; failures=$((failures + 1)); }
with_env=()
check "--help-all" "" 0 out "^  -platform <value> -platformpluginpath" --help-all
check "Qt option with --version" "" 0 out "^drommel " -style Fusion --version
check "unknown option" "" 1 err "^drommel: Unknown option 'bogus'\. Try 'drommel --help'\.\$" --bogus
one_line err "unknown option"
check "stray argument" "" 1 err "^drommel: unexpected argument 'level2'" level2
check "no display" "" 1 err "^drommel: no display to show the game on"
one_line err "no display"
# A display that cannot be opened: one line naming each platform Qt tried and what it lacks.
check "X display that cannot be opened" ":4191" 1 err "^drommel: cannot open a window: Qt's \"xcb\" platform found no X server at DISPLAY=\":4191\" .*install libqt6gui6"
one_line err "X display that cannot be opened"
with_env=(WAYLAND_DISPLAY=drommel-none)
check "Wayland and X displays that cannot be opened" ":4191" 1 err "Qt's \"wayland\" platform (found no compositor at WAYLAND_DISPLAY=\"drommel-none\"|is missing \(install qt6-wayland\)); Qt's \"xcb\" platform found no X server"
one_line err "Wayland and X displays that cannot be opened"
with_env=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=drommel-none)
check "QT_QPA_PLATFORM=wayland without a compositor" "" 1 err "^drommel: cannot open a window: Qt's \"wayland\" platform (found no compositor|is missing \(install qt6-wayland\))[^;]*\$"
one_line err "QT_QPA_PLATFORM=wayland without a compositor"
with_env=()
check "-platform that is not installed" "" 1 err "^drommel: cannot open a window: Qt's \"drommel-none\" platform is not installed\$" -platform drommel-none
with_env=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=drommel-none)
check "--version with a Wayland display that cannot be opened" "" 0 out "^drommel " --version
with_env=()
check "--version on a dead display" ":4191" 0 out "^drommel " --version

[ "$failures" = 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "command line: all cases passed"
