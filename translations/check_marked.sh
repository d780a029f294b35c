#!/usr/bin/env bash
# Every Russian text in the game's sources is marked for translation: a string literal with
# Cyrillic letters stands in a QT_TRANSLATE_NOOP(...) or translate(...) call, or continues the
# literal of one on the lines below it. An unmarked one would reach an English player in Russian
# (lupdate does not see it, so translations_complete cannot name it).
# Usage: check_marked.sh SOURCE_DIR FOLDER...
set -uo pipefail
root=$1
shift
status=0
for folder in "$@"; do
    while IFS= read -r -d '' file; do
        # A UTF-8 Cyrillic letter starts with byte D0 or D1; compared as bytes, in any locale.
        LC_ALL=C awk -v file="${file#"$root"/}" '
            {
                line = $0
                sub(/[ \t]*\/\/.*$/, "", line)      # a comment is no text
                if (line ~ /QT_TRANSLATE_NOOP|translate\(/)
                    marked = 1
                else if (line !~ /^[ \t]*(R?")/)   # not a continued literal
                    marked = 0
                if (!marked && line ~ /"[^"]*[\320\321][^"]*"/) {
                    print file ":" NR ": a Russian text not marked for translation: " $0
                    bad = 1
                }
            }
            END { exit bad }' "$file" || status=1
    done < <(find "$root/$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done
[ "$status" = 0 ] && echo "every Russian text of $* is marked for translation"
exit $status
