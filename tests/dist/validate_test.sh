#!/usr/bin/env bash
# The desktop entry, the metainfo and the manual page pass their validators without a single
# warning. Usage: validate_test.sh DESKTOP_FILE METAINFO_FILE MANUAL_PAGE...
set -uo pipefail
DESKTOP=$1
METAINFO=$2
shift 2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli groff preconv; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/test.sh installs it)"; exit 1; }
done

out=$(desktop-file-validate "$DESKTOP" 2>&1)
[ $? = 0 ] && [ -z "$out" ] || fail "desktop-file-validate $DESKTOP: $out"

out=$(appstreamcli validate --no-net --no-color "$METAINFO" 2>&1)
status=$?
# Only the reverse-domain id's capital letter is allowed to be remarked on (pedantic).
remarks=$(echo "$out" | grep -E '^[EWI]:' || true)
[ $status = 0 ] && [ -z "$remarks" ] || fail "appstreamcli validate $METAINFO: $out"

# A desktop in any language but Russian shows the keys without a locale: English, no Cyrillic
# (a UTF-8 Cyrillic letter starts with byte D0 or D1);
# each has its Russian beside it.
for key in Name GenericName Comment Keywords; do
    grep -q "^$key=" "$DESKTOP" || fail "$DESKTOP: no $key="
    grep "^$key=" "$DESKTOP" | LC_ALL=C grep -q $'[\xd0\xd1]' && fail "$DESKTOP: $key= is not English"
    grep -q "^$key\[ru\]=" "$DESKTOP" || fail "$DESKTOP: no $key[ru]="
done
# The metainfo likewise: its untagged name, summary and description in English.
grep -E '<(name|summary|p|li|caption)>' "$METAINFO" | LC_ALL=C grep -q $'[\xd0\xd1]' &&
    fail "$METAINFO: an untagged text is not English"
grep -q '<name xml:lang="ru">' "$METAINFO" || fail "$METAINFO: no Russian name"

for manual in "$@"; do
    out=$(preconv "$manual" | groff -man -t -ww -z -Tutf8 2>&1)
    [ -z "$out" ] || fail "groff warns about $manual: $out"
done

[ "$failures" = 0 ] || exit 1
echo "desktop entry, metainfo and manual pages are valid"
