#!/usr/bin/env bash
# The gamepads cost start-up nothing: SDL's game-controller part is not up at the menu until
# the player's first press, and comes up right after it (with no pad connected). Seen from
# outside by the udev monitor sockets (netlink) SDL opens for its joysticks.
source "$(dirname "$0")/e2e_lib.sh"

# The game's open sockets that are netlink sockets.
netlink_sockets() {
    local n=0 link inode
    for fd in /proc/"$GPID"/fd/*; do
        link=$(readlink "$fd" 2>/dev/null) || continue
        case $link in socket:*) ;; *) continue ;; esac
        inode=${link#socket:[}
        inode=${inode%]}
        awk -v i="$inode" '$NF == i { found = 1 } END { exit !found }' /proc/"$GPID"/net/netlink &&
            n=$((n + 1))
    done
    echo $n
}
has_netlink() { [ "$(netlink_sockets)" -gt 0 ]; }

# SDL watches for joysticks through libudev when it finds it (Debian always has it).
if ! grep -q 'libudev\.so\.1' < <(ldconfig -p); then
    echo "SKIP: no libudev, so nothing to see the pads by"
    exit 77
fi

start_xvfb
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
# Half a second after the first frame, with nothing pressed: still nothing of the pads.
! wait_for_quiet 10 has_netlink || fail "the pads were started before the first press"

xdotool windowfocus --sync "$MENU" key shift
wait_for "the pads to start after the first press" 40 has_netlink
