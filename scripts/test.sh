#!/usr/bin/env bash
# Builds everything and runs every test: the native tests (with sanitizers)
# and the Windows tests under Wine in the build tree's throwaway prefix.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/build.sh" all
. "$repo/scripts/wine-env.sh"
nx_start_wine  # and stop it at the end, unless it was already up

status=0
echo "== native tests"
ctest --test-dir "$repo/build/native" --output-on-failure -j "$(nproc)" || status=1
echo "== Windows tests under Wine"
# One program runs every Wine case in one process; it shows each case as it runs.
ctest --test-dir "$repo/build/windows" --output-on-failure --verbose || status=1
exit $status
