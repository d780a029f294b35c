#!/usr/bin/env bash
# The package made from this build as a Debian maintainer checks it: lintian, pedantic, finds
# no error and no warning. Usage: lintian_test.sh BUILD_DIR
set -uo pipefail
BUILD=$1
WORK=$(mktemp -d /tmp/drommel-lintian.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
command -v lintian >/dev/null || { echo "FAIL: lintian is missing (tools/test.sh installs it)"; exit 1; }
cpack -G DEB -B "$WORK" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
    { echo "FAIL: cpack failed"; cat "$WORK/cpack.log"; exit 1; }
debs=("$WORK"/drommel_*.deb)
# Root gets a notice on standard error; the tags come on standard output.
lintian --pedantic --display-info --fail-on error,warning "${debs[0]}" >"$WORK/tags" 2>"$WORK/stderr"
status=$?
cat "$WORK/tags"
if [ "$status" != 0 ] || grep -q '^[EW]:' "$WORK/tags"; then
    echo "FAIL: lintian reports errors or warnings (status $status) $(grep -v 'root privileges' "$WORK/stderr")"
    exit 1
fi
echo "lintian: no error or warning on $(basename "${debs[0]}")"
