#!/usr/bin/env bash
# The Debian package made from this build (CPack, as scripts/package makes it from the optimised
# one) passes scripts/check-package:
#   package_test.sh <cpack> <build dir> <sandbox program>
# gzip rather than the shipped package's xz: xz would cost the check twice its time (the build's
# binaries are ten times the size of the optimised ones),
# and what it checks does not depend on how the files are compressed.
set -euo pipefail
cpack=$1 build=$2 sandbox=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The packing and lint are the slow part and wait on nothing: the suite's tests that wait on
# servers and timers go first.
nice -n 10 "$cpack" --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
debs=("$work"/velmora-classes_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log" >&2; echo "FAIL: cpack made no package" >&2; exit 1; }
exec nice -n 10 "$(dirname "$0")/../../../scripts/check-package" "${debs[0]}" "$sandbox"
