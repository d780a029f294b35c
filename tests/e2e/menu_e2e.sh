#!/usr/bin/env bash
# A player starts the game, looks at the main menu, visits "About" and back, and leaves.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
start_game
MENU=$(wait_window "Дроммели")
wait_painted "$MENU" menu 358 236

read -r w h < <(identify -format '%w %h\n' "$SHOTS/menu.png")
[ "$w" = 794 ] && [ "$h" = 575 ] || fail "menu window is ${w}x${h}, not 794x575"

# Six round green buttons at Left 5220, Tops 3240 + 600 n, 1575 x 615 twips.
for top in 3240 3840 4440 5040 5640 6240; do
    y=$(( (top + 307) / 15 ))
    read -r r g b < <(pixel menu 358 "$y")
    [ "$g" -gt 120 ] && [ "$r" -lt 120 ] && [ "$b" -lt 80 ] ||
        fail "no green button face at (358, $y): $r $g $b"
    # Outside the ellipse, at the corner of the button's box, the grey backdrop shows.
    read -r r g b < <(pixel menu 350 $(( top / 15 + 1 )))
    [ "$g" -lt 150 ] || [ "$r" -gt 100 ] || fail "button corner at (350, $(( top / 15 + 1 ))) is not clipped: $r $g $b"
done
# The red headline sits at the top of the grey backdrop.
reds=$(convert "$SHOTS/menu.png" -crop 794x200+0+0 -fx '(r>0.55 && g<0.3 && b<0.3) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)
[ "$reds" -gt 500 ] || fail "no red headline on the menu ($reds red pixels)"

click_at "$MENU" 400 356 # About
ABOUT=$(wait_window "Дроммели: Help")
wait_for "the main menu to go" 100 window_gone 'Дроммели'
# Shown comes a moment before painted: the text box is looked for until it is drawn.
about_drawn() {
    shot "$ABOUT" about
    read -r r g b < <(pixel about 45 300)
    [ "$r" -gt 150 ] && [ "$g" -gt 150 ] && [ "$b" -gt 150 ]
}
wait_for_quiet 100 about_drawn || fail "about text box not drawn: $r $g $b"

click_at "$ABOUT" 400 452 # Back
MENU=$(wait_window "Дроммели")

# SDL's disk driver writes silence as zeros from the moment it opens: a cue must have left
# samples that are not zero.
sounded() { [ "$(tr -d '\000' <"$1" | head -c 64 | wc -c)" -gt 0 ]; }
sounded "$WORK/audio.raw" || fail "the click cue produced no sound"

click_at "$MENU" 400 436 # Exit
expect_clean_exit
echo "menu e2e passed"
