#!/usr/bin/env bash
# The game in the player's language: with an English locale the menu, the level screen, the
# chooser, the options, the network screen and a box over it are in English; with a Russian locale and with C they
# are the Russian game, the same to the pixel.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb

# A screenshot once the window has stopped changing (two alike in a row).
settled_shot() {
    local id=$1 name=$2
    shot "$id" "$name"
    for _ in $(seq 40); do
        sleep 0.05
        import -window "$id" "$WORK/again.png"
        [ "$(compare -metric AE "$SHOTS/$name.png" "$WORK/again.png" null: 2>&1)" = 0 ] && return 0
        cp "$WORK/again.png" "$SHOTS/$name.png"
    done
    fail "$name did not settle"
}

# A visible window titled exactly `title` (other than `not`); prints its id. Titles are compared
# as the window manager reads them (_NET_WM_NAME): xdotool's own search by name goes by the old
# WM_NAME, which Qt encodes by the locale, and a locale the C library lacks leaves it unreadable.
wait_titled() {
    local title=$1 not=${2:-} id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [ "$id" != "$not" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] &&
                { echo "$id"; return 0; }
        done
        kill -0 "$GPID" 2>/dev/null || fail "the game ended while waiting for '$title'"
        sleep 0.05
    done
    fail "window '$title' did not appear"
}

gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1 || ! xwininfo -id "$1" | grep -q IsViewable; }

# One run through the screens in locale LANG; the titles each screen must have follow.
# Screenshots are named PREFIX-menu, PREFIX-level, PREFIX-chooser, PREFIX-options, PREFIX-net,
# PREFIX-box.
tour() {
    local lang=$1 prefix=$2 menu_t=$3 mode_t=$4 level_t=$5 chooser_t=$6 options_t=$7 net_t=$8
    local box_t=$9
    local menu mode level dlg options net box
    GAME_LANG=$lang start_game
    menu=$(wait_titled "$menu_t")
    wait_painted "$menu" "$prefix-menu" 358 236
    settled_shot "$menu" "$prefix-menu"
    click_at "$menu" 358 236 # Play Game
    mode=$(wait_titled "$mode_t")
    wait_painted "$mode" "$prefix-mode" 280 296
    click_at "$mode" 280 296 # SinglePlayer
    level=$(wait_titled "$level_t")
    wait_painted "$level" "$prefix-level" 245 344
    settled_shot "$level" "$prefix-level"
    click_at "$level" 504 304 # "..."
    dlg=$(wait_titled "$chooser_t")
    settled_shot "$dlg" "$prefix-chooser"
    click_at "$dlg" 324 120 # OK
    wait_for "the chooser to close" 100 gone "$dlg"
    click_at "$level" 396 436 # Back
    menu=$(wait_titled "$menu_t")
    wait_painted "$menu" "$prefix-menu2" 358 316
    click_at "$menu" 358 316 # Options
    options=$(wait_titled "$options_t")
    wait_painted "$options" "$prefix-options" 250 420
    click_at "$options" 224 284 # the "Кнопки" tab: the keys' page
    settled_shot "$options" "$prefix-options"
    click_at "$options" 396 432 # Cancel
    menu=$(wait_titled "$menu_t")
    wait_painted "$menu" "$prefix-menu3" 358 276
    click_at "$menu" 358 276 # MultPlay: the network screen
    net=$(wait_titled "$net_t")
    wait_painted "$net" "$prefix-net" 366 470
    settled_shot "$net" "$prefix-net"
    click_at "$net" 492 252 # "Подключиться": the box asking for the address
    box=$(wait_titled "$box_t" "$net")
    settled_shot "$box" "$prefix-box"
    xdotool key Escape
    wait_for "the box to close" 100 gone "$box"
    click_at "$net" 396 476 # Back
    menu=$(wait_titled "$menu_t")
    wait_painted "$menu" "$prefix-menu4" 358 436
    click_at "$menu" 358 436 # Exit
    expect_clean_exit
}

same() { [ "$(compare -metric AE "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1)" = 0 ]; }

tour en_US.UTF-8 en "Drommel" "Drommel: SinglePlayer" "Drommel: AI level" "Choose a cannon" \
    "Drommel: Options" "Drommel: MultPlay" "Join"
tour ru_RU.UTF-8 ru "Дроммели" "Дроммели: SinglePlayer" "Дроммели: Выбор уровня AI" \
    "Выбор пушки" "Дроммели: Options" "Дроммели: MultPlay" "Подключиться"
tour C c "Дроммели" "Дроммели: SinglePlayer" "Дроммели: Выбор уровня AI" "Выбор пушки" \
    "Дроммели: Options" "Дроммели: MultPlay" "Подключиться"

for screen in menu level chooser options net box; do
    same "ru-$screen" "c-$screen" || fail "the $screen differs between LANG=ru_RU.UTF-8 and LANG=C"
done
# English words where the Russian game has Russian ones: the backdrops' headlines, the level
# screen's label and buttons, the cannons' names, the options' tabs and buttons, the network
# screen's buttons and label, the box's prompt.
for screen in menu level chooser options net box; do
    same "en-$screen" "ru-$screen" && fail "the $screen in English looks as in Russian"
done
# The network screen is headlined on its own backdrop, not the mode screens' one.
for prefix in en ru c; do
    for screen in mode net; do
        convert "$SHOTS/$prefix-$screen.png" -crop 794x150+0+40 +repage "$WORK/$screen-headline.png"
    done
    [ "$(compare -metric AE "$WORK/mode-headline.png" "$WORK/net-headline.png" null: 2>&1)" != 0 ] ||
        fail "the network screen has the mode screen's headline ($prefix)"
done
# Below the headline the main menu is the same: its captions are English in both.
convert "$SHOTS/en-menu.png" -crop 794x340+0+230 +repage "$WORK/en-buttons.png"
convert "$SHOTS/ru-menu.png" -crop 794x340+0+230 +repage "$WORK/ru-buttons.png"
[ "$(compare -metric AE "$WORK/en-buttons.png" "$WORK/ru-buttons.png" null: 2>&1)" = 0 ] ||
    fail "the main menu's buttons differ between the languages"
# The player's choice comes first: LANGUAGE over the locale, the settings file over both.
first_title() {
    local menu
    menu=$(wait_titled "$1")
    wait_painted "$menu" "$2" 358 236
    click_at "$menu" 358 436 # Exit
    expect_clean_exit
}
GAME_LANG=en_US.UTF-8 GAME_LANGUAGE=ru start_game
first_title "Дроммели" language-ru
mkdir -p "$WORK/config/Drommel"
printf '[Game]\nLanguage=en\n' >"$WORK/config/Drommel/Drommel.ini"
GAME_LANGUAGE=ru start_game
first_title "Drommel" setting-en
echo "language e2e passed"
