#!/usr/bin/env bash
# The main menu appears whole before Qt looks through its image-format plugins, which it does
# on the first picture read through it and which takes most of a millisecond: the menu's own
# pictures (backdrop, pointer, icon, caption sheet) are BMP and PNG and need no plugin. Qt says
# when it looks (QT_DEBUG_PLUGINS): nothing of the kind may be in the log while the menu stands,
# and it must be there once the cannon chooser has shown the cannons' pictures (icons, which a
# plugin reads), or this check could not see it at all.
source "$(dirname "$0")/e2e_lib.sh"

looked_at_plugins() { grep -q "imageformats" "$WORK/game.log"; }

start_xvfb
export QT_DEBUG_PLUGINS=1
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
looked_at_plugins && fail "Qt looked through its image plugins before the menu was up: \
$(grep -m1 imageformats "$WORK/game.log")"
# Nor for what the game does once the first frame is out (the icon for dialogs), which comes
# before the click on the menu is taken, nor for the mode screen's own pictures.
click_at "$MENU" 358 236 # Play Game
MODE=$(wait_window "Дроммели: SinglePlayer")
wait_painted "$MODE" mode 280 296
looked_at_plugins && fail "Qt looked through its image plugins after the first frame: \
$(grep -m1 imageformats "$WORK/game.log")"

click_at "$MODE" 280 296 # SinglePlayer
LEVEL=$(wait_window "Дроммели: Выбор уровня AI")
wait_painted "$LEVEL" level 245 344
click_at "$LEVEL" 504 304 # "..."
wait_window "Выбор пушки" >/dev/null
wait_for "Qt to look through its image plugins for the cannons' pictures" 100 looked_at_plugins
