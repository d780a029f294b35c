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

for manual in "$@"; do
    out=$(preconv "$manual" | groff -man -t -ww -z -Tutf8 2>&1)
    [ -z "$out" ] || fail "groff warns about $manual: $out"
done

[ "$failures" = 0 ] || exit 1
echo "desktop entry, metainfo and manual pages are valid"
