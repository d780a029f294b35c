#!/usr/bin/env bash
# The release notes: NEWS.md has a section for the version being built, with its date; the
# metainfo lists every section of NEWS.md, in its order and with its text; the package's
# changelog is a Debian changelog of the same releases, compressed without a time stamp.
# Usage: news_test.sh NEWS.md METAINFO CHANGELOG.gz VERSION DATE
set -uo pipefail
NEWS=$1
METAINFO=$2
CHANGELOG=$3
VERSION=$4
DATE=$5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# "VERSION DATE" of each section, newest first.
news_releases=$(sed -n 's/^## \([^ ]*\) — \([0-9-]*\)$/\1 \2/p' "$NEWS")
[ -n "$news_releases" ] || { echo "FAIL: $NEWS has no release section"; exit 1; }
grep -qx "$VERSION $DATE" <<<"$news_releases" ||
    fail "NEWS.md has no section \"## $VERSION — $DATE\" for the version being built"
[ "$(head -1 <<<"$news_releases")" = "$VERSION $DATE" ] || fail "the newest section of NEWS.md is not $VERSION"

meta_releases=$(sed -n 's/^ *<release version="\([^"]*\)" date="\([^"]*\)">$/\1 \2/p' "$METAINFO")
[ "$meta_releases" = "$news_releases" ] ||
    fail "the metainfo's releases differ from NEWS.md's: $(diff <(echo "$news_releases") <(echo "$meta_releases"))"

# A release's words: NEWS.md's section without list marks, the metainfo's description without
# tags; both with white space folded.
news_words() {
    awk -v v="$1" '/^## /{on = ($2 == v); next} /^#/{on = 0} on' "$NEWS" |
        sed 's/^- //' | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'
}
meta_words() {
    awk -v v="$1" '/<release /{on = index($0, "version=\"" v "\"") > 0; next} /<\/release>/{on = 0} on' "$METAINFO" |
        sed 's/<[^>]*>//g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g' | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'
}
while read -r version _; do
    [ "$(news_words "$version")" = "$(meta_words "$version")" ] ||
        fail "release $version: the metainfo says '$(meta_words "$version")', NEWS.md '$(news_words "$version")'"
done <<<"$news_releases"

# The changelog: no name or time in the gzip header, every release as a Debian entry.
[ "$(od -An -tx1 -j4 -N4 "$CHANGELOG" | tr -d ' ')" = 00000000 ] || fail "$CHANGELOG carries a time stamp"
gzip -dc "$CHANGELOG" >"${TMPDIR:-/tmp}/drommel-changelog.$$"
entries=$(dpkg-parsechangelog -l "${TMPDIR:-/tmp}/drommel-changelog.$$" --format rfc822 --all -S Version 2>&1 | grep .)
rm -f "${TMPDIR:-/tmp}/drommel-changelog.$$"
[ "$entries" = "$(cut -d' ' -f1 <<<"$news_releases")" ] ||
    fail "the changelog's entries ($entries) are not NEWS.md's releases"

[ "$failures" = 0 ] || exit 1
echo "release notes: $(wc -l <<<"$news_releases") release(s) in NEWS.md, the metainfo and the changelog"
