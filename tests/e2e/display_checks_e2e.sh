#!/usr/bin/env bash
# A display the 800 x 600 screens cannot fill: the game says why in a box titled "Drommel"
# and ends when the box is closed, without showing its menu. A desktop's scale is no reason.
source "$(dirname "$0")/e2e_lib.sh"

refused() {
    local why=$1 box
    box=$(wait_window "Drommel")
    [ -z "$(window_id 'Дроммели')" ] || fail "$why: the main menu was shown"
    xdotool windowfocus "$box"
    xdotool key Return
    expect_clean_exit
}

# Large fonts: Qt without its high-DPI scaling reports the 120 dpi itself.
XVFB_SCREEN=1024x768x24 start_xvfb
QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=120 start_game
refused "large fonts"
kill "$XPID"
XPID=""

# Near 96 dpi is not 96 dpi: at 97 dpi a pixel is 14.85 twips, and the check wants exactly 15.
XVFB_SCREEN=1024x768x24 start_xvfb
QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=97 start_game
refused "97 dpi"
kill "$XPID"
XPID=""

# The check counts the game's own pixels: a desktop that asks for 2x on a 1280 x 1024 screen
# has room for the game at 1x (not at 2x), so it starts, at 1x.
XVFB_SCREEN=1280x1024x24 start_xvfb
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
start_game
MENU=$(wait_window "Дроммели")
[ "$(xdotool getwindowgeometry "$MENU" | awk '/Geometry/ { print $2 }')" = 794x575 ] ||
    fail "the menu on 1280x1024 at Xft.dpi 192 is not 794x575"
[ -z "$(window_id 'Drommel')" ] || fail "the display was refused at Xft.dpi 192"
kill "$GPID"
GPID=""
kill "$XPID"
XPID=""

# A 640 x 480 screen.
XVFB_SCREEN=640x480x24 start_xvfb
start_game
refused "640x480"
echo "display checks e2e passed"
