#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine on a
# virtual display. Extra arguments go to ctest (for example -R bridge).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/build.sh"
. "$root/scripts/wine-session.sh"
start_session
cd "$build"
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
