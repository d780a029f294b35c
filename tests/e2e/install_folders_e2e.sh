#!/usr/bin/env bash
# The game built for install folders other than Debian's for games (the program in
# PREFIX/games, its data in PREFIX/share/drommel) and laid out so, started from elsewhere with
# no XDG data folders, finds its data by the path built into it: the full main menu, not the
# plain grey one, and no line that the data is missing.
#   install_folders_e2e.sh PROGRAM BUILT_GAME_FOLDER
source "$(dirname "$0")/e2e_lib.sh"

BUILT=$2
PREFIX=$WORK/prefix
mkdir -p "$PREFIX/games" "$PREFIX/share/drommel"
cp "$GAME" "$PREFIX/games/drommel"
cp -r "$BUILT/assets" "$BUILT/Sound" "$BUILT/Images" "$BUILT/drommel.hlp" "$PREFIX/share/drommel/"

GAME=$PREFIX/games/drommel
mkdir -p "$WORK/elsewhere"
cd "$WORK/elsewhere"
start_xvfb
start_game # its XDG_DATA_HOME and XDG_DATA_DIRS name folders that do not exist
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236
expect_full_menu menu

click_at "$MENU" 358 436 # Exit
expect_clean_exit
! grep -q "is in none of" "$WORK/game.log" || fail "the game did not find its data: $(cat "$WORK/game.log")"
echo "install folders e2e passed"
