#!/usr/bin/env bash
# The game installed into a fresh prefix and started from elsewhere finds its data (the full
# main menu, not the plain grey one), carries its class and icon, ends cleanly, and removing
# the files of the install manifest leaves nothing behind.
source "$(dirname "$0")/e2e_lib.sh"

BUILD=$(dirname "$GAME")
while [ ! -f "$BUILD/CMakeCache.txt" ]; do
    [ "$BUILD" != / ] || fail "no build folder above $GAME"
    BUILD=$(dirname "$BUILD")
done
PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || fail "cmake --install failed: $(cat "$WORK/install.log")"
cp "$BUILD/install_manifest.txt" "$WORK/manifest"

# The layout a desktop and a packager expect.
ID=net.drommel.Drommel
expected=(
    games/drommel
    share/games/drommel/drommel.hlp share/games/drommel/assets/backdrop_start.bmp
    share/games/drommel/drommel_en.hlp share/games/drommel/translations/drommel_en.qm
    share/games/drommel/assets/captions_en.png share/games/drommel/assets/backdrop_start_en.bmp
    share/games/drommel/assets/icon.png share/games/drommel/Sound/sel.wav share/games/drommel/Images
    share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml
    share/icons/hicolor/scalable/apps/$ID.svg share/man/man6/drommel.6.gz share/man/man6/drommel-kav.6.gz
    share/man/ru/man6/drommel.6.gz share/man/ru/man6/drommel-kav.6.gz
    share/doc/drommel/copyright share/doc/drommel/changelog.gz
)
for size in 16 22 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x$size/apps/$ID.png); done
for f in "${expected[@]}"; do [ -e "$PREFIX/$f" ] || fail "not installed: $f"; done
[ -x "$PREFIX/games/drommel" ] || fail "the installed program is not executable"
[ ! -e "$PREFIX/share/games/drommel/assets/help" ] || fail "the help document is installed twice"
# Every file on disk is in the manifest, so removing the manifest's files removes them all.
diff <(find "$PREFIX" ! -type d | sort) <(sort "$WORK/manifest") >"$WORK/manifest.diff" ||
    fail "install manifest and installed files differ: $(cat "$WORK/manifest.diff")"
# The manual page names the data folder of this install and the path to it from the program.
zcat "$PREFIX/share/man/man6/drommel.6.gz" | grep -qx "\.I $PREFIX/share/games/drommel" ||
    fail "drommel(6) does not name the installed data folder $PREFIX/share/games/drommel"
appstreamcli validate-tree --no-net "$PREFIX" >"$WORK/tree.log" 2>&1 ||
    fail "the installed tree does not validate: $(cat "$WORK/tree.log")"

GAME=$PREFIX/games/drommel
mkdir -p "$WORK/elsewhere"
cd "$WORK/elsewhere"
start_xvfb
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" installed_menu 358 236
expect_full_menu installed_menu

# The window class is the one the desktop entry names, so a task bar shows the entry's icon.
class=$(sed -n 's/^StartupWMClass=//p' "$PREFIX/share/applications/$ID.desktop")
[ -n "$class" ] || fail "the desktop entry names no window class"
wm_class=$(xprop -id "$MENU" WM_CLASS)
[ "${wm_class##*, }" = "\"$class\"" ] || fail "the menu window's class is not '$class': $wm_class"
xprop -id "$MENU" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "the menu window carries no icon"

# The help viewer finds the installed document and carries the game's icon.
click_at "$MENU" 358 396 # Help
HELP=$(wait_window "Дроммели: справка")
xprop -id "$HELP" _NET_WM_ICON | grep -q "Icon (" || fail "the help viewer carries no icon"
xdotool windowclose "$HELP" 2>/dev/null || xdotool windowunmap "$HELP"

click_at "$MENU" 358 436 # Exit
expect_clean_exit
! grep -q "none of" "$WORK/game.log" || fail "the installed game did not find its data: $(cat "$WORK/game.log")"

# In English it finds its translation and the English help.
GAME_LANG=en_US.UTF-8 start_game
MENU=$(wait_window "Drommel")
wait_painted "$MENU" installed_english_menu 358 236
click_at "$MENU" 358 396 # Help
HELP=$(wait_window "Drommel: help")
xdotool windowclose "$HELP" 2>/dev/null || xdotool windowunmap "$HELP"
click_at "$MENU" 358 436 # Exit
expect_clean_exit

# Uninstalling: the manifest's files go, and nothing but empty folders is left.
xargs -d '\n' rm -f <"$WORK/manifest"
left=$(find "$PREFIX" ! -type d)
[ -z "$left" ] || fail "left behind after removing the manifest's files: $left"
echo "install e2e passed"
