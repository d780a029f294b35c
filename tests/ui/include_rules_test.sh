#!/bin/sh
# What each part of the tree may include: the rules in the README.md of each room of ui/.
# The game's rules and the runtime's model stay free of Qt, SDL and the operating system, and
# nothing outside tests/ builds from tests/.
#   tests/ui/include_rules_test.sh [SOURCE_DIR]
cd "${1:-$(dirname "$0")/../..}" || exit 2
status=0

# Names C++'s own headers (<string>, <cstdint>, ...): lower case, no folder, no extension.
std='<[a-z_0-9]+>'
q='"' # quoted include

# rule WHAT ALLOWED FILE...: every #include of the files must match the extended regex ALLOWED.
rule() {
    what=$1 allowed=$2
    shift 2
    bad=$(grep -H '^[[:space:]]*#[[:space:]]*include' "$@" 2>/dev/null |
        sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1: \2/' |
        grep -Ev ": ($allowed)\$")
    if [ -n "$bad" ]; then
        echo "$what may not include:"
        echo "$bad" | sed 's/^/  /'
        status=1
    fi
}

model="${q}ui/model/[^$q]+$q"
headless="${q}ui/headless/[^$q]+$q"
# The files room's headers that are free of Qt, for the game's file reading.
plain_files="${q}ui/files/(file_read|file_list)\\.h$q"
file_read="${q}ui/files/file_read\\.h$q"
game="${q}(app|battle|cannons|net|settings)/[^$q]+$q"
any_system='<[^>]+>'

rule "ui/model (C++ only, the model itself)" "$std|$model" \
    ui/model/*.h ui/model/*.cpp ui/files/file_read.h ui/files/file_list.h
rule "ui/headless headers (C++, the model)" "$std|$model|$headless" ui/headless/*.h
rule "ui/headless sources (also pictures and Qt, to make pictures)" \
    "$std|$model|$headless|${q}ui/pictures/[^$q]+$q|<Q[A-Za-z]+>" ui/headless/*.cpp
rule "the game (C++, the model, the headless stand-ins, file reading)" \
    "$std|$model|$headless|$plain_files|$game" \
    app/*.h app/*.cpp battle/*.h battle/*.cpp cannons/*.h cannons/*.cpp \
    net/*.h net/*.cpp settings/*.h settings/*.cpp
rule "ui/pictures" "$any_system|$model|${q}ui/pictures/[^$q]+$q|$file_read" \
    ui/pictures/*.h ui/pictures/*.cpp
rule "ui/sound" "$any_system|$model|${q}ui/sound/[^$q]+$q|$file_read" ui/sound/*.h ui/sound/*.cpp
rule "ui/pad" "$any_system|$model|${q}ui/pad/[^$q]+$q|${q}ui/sound/sdl_audio_library\\.h$q" \
    ui/pad/*.h ui/pad/*.cpp
rule "ui/files" "$any_system|$model|${q}ui/(files|pictures)/[^$q]+$q" ui/files/*.h ui/files/*.cpp
rule "ui/system" "$any_system|$model|${q}ui/(pictures|system)/[^$q]+$q|${q}ui/qt/qt_form_window\\.h$q" \
    ui/system/*.h ui/system/*.cpp
rule "ui/net" "$std|$model|${q}ui/net/[^$q]+$q|<enet/enet\\.h>|<Q[A-Za-z]+>|<(ifaddrs|netdb|arpa/inet|netinet/in|net/if|sys/socket)\\.h>" \
    ui/net/*.h ui/net/*.cpp
rule "ui/qt" "$any_system|$model|${q}ui/(pictures|files|system|qt)/[^$q]+$q|${q}[a-z_]+\\.moc$q" ui/qt/*.h ui/qt/*.cpp

# Nothing outside tests/ compiles or includes a file of tests/.
from_tests=$(grep -rnE '#[[:space:]]*include[[:space:]]*"tests/' ui app battle cannons net settings tools dist
    grep -rnE 'tests/[^ )]*\.(cpp|h)' tools --include=CMakeLists.txt --include='*.cmake')
if [ -n "$from_tests" ]; then
    echo "outside tests/, files of tests/ are used:"
    echo "$from_tests" | sed 's/^/  /'
    status=1
fi

# Every room says what it holds and may include.
for room in ui/*/; do
    [ -f "$room/README.md" ] || {
        echo "$room has no README.md"
        status=1
    }
done
exit $status
