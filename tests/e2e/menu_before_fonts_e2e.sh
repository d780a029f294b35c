#!/usr/bin/env bash
# The main menu appears whole, captions included, before the game reads the font configuration
# (reading it takes longer than everything else on the first screen). Here the configuration
# file is a named pipe that nothing writes until the menu has been seen: a game that needed it
# for its first frame would hang on it and show no menu. Once it is written, screens with text
# work as usual.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
mkfifo "$WORK/fonts.conf"
export FONTCONFIG_FILE=$WORK/fonts.conf
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236

# Each of the six buttons shows its caption: dark text across the middle of its green face.
for top in 3240 3840 4440 5040 5640 6240; do
    y=$((top / 15 + 13))
    dark=$(convert "$SHOTS/menu.png" -crop 73x15+364+$y +repage -fx '(r+g+b<0.35) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:)
    [ "$dark" -gt 15 ] || fail "no caption on the button at top $top twips ($dark dark pixels)"
done
# Now the configuration comes; text drawn live (the about screen's text box) shows.
timeout 20 cp /etc/fonts/fonts.conf "$WORK/fonts.conf" ||
    fail "the game never read the font configuration"
click_at "$MENU" 400 356 # About
ABOUT=$(wait_window "Дроммели: Help")
wait_for "the about text to be drawn" 100 bash -c "import -window $ABOUT $SHOTS/about.png && \
  [ \"\$(convert $SHOTS/about.png -crop 500x300+150+120 +repage -fx '(r+g+b<0.35) ? 1 : 0' \
      -format '%[fx:int(mean*w*h)]' info:)\" -gt 200 ]"

click_at "$ABOUT" 400 452 # Back
MENU=$(wait_window "Дроммели")
