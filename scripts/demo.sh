#!/usr/bin/env bash
# Installs what is missing, builds, and runs the effect in our own command-line
# VST host on a generated test signal, printing its identity and a summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/build.sh"
. "$root/scripts/wine-session.sh"
start_session
# A copy of dist/, so that the module's settings file written by the run stays
# out of the installable layout.
rm -rf "$build/demo" && cp -r "$root/dist" "$build/demo"
wine "$build/tools/vsthost.exe" "$build/demo/calvex.dll" --signal sine --seconds 2 "$@"
