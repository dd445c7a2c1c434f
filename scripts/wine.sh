#!/usr/bin/env bash
# Runs one Windows program of the build in a Wine session of its own (prefix,
# virtual display, wineserver), for example:
#   scripts/wine.sh build/tools/bench.exe
#   scripts/wine.sh build/tools/soak.exe 300
# Build first (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
. "$root/scripts/wine-session.sh"
start_session
program=$1
shift
wine "$program" "$@"
