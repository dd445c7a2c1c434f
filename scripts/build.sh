#!/usr/bin/env bash
# Configures and builds everything; copies the installable layout to dist/.
# BUILD_DIR picks another build folder (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "$(nproc)"

rm -rf "$root/dist"
cp -r "$build/dist" "$root/dist"
# Only the DLLs: a settings file left by a run in the build folder is no part of it.
find "$root/dist" -type f ! -name "*.dll" -delete
