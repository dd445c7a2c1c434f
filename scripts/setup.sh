#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing,
# and makes sure this machine can run 32-bit code (see docs/platform.md).
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# libgl1/libglx-mesa0/libgl1-mesa-dri (i386): Wine's opengl32 needs the 32-bit
# libGL, which wine32 does not pull in without recommended packages.
packages=(g++-mingw-w64-i686-posix wine wine32:i386 wine64 xvfb xauth googletest cmake ninja-build
          libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386)
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Some virtual machines cannot run 32-bit x86 code at all (no compatibility
# mode): wine32 then fails with "Exec format error". There 32-bit programs run
# under qemu's user-mode emulation, registered with binfmt_misc. qemu 7.2 of
# Debian 12 makes Wine's start-up take about a minute (it does not honour
# MAP_FIXED_NOREPLACE); the backported qemu 10 starts a Wine program in ~0.6 s.
runs32() { /lib/ld-linux.so.2 --help >/dev/null 2>&1; }
runs32 && exit 0

echo "This machine cannot run 32-bit code natively: setting up qemu-i386 emulation."
backports=/etc/apt/sources.list.d/calvex-backports.sources
if ! apt-cache policy qemu-user-static 2>/dev/null | grep -q bpo12; then
  if [ ! -f "$backports" ]; then
    # From the mirror, and with the key, that this machine's bookworm comes from.
    . "$(dirname "$0")/apt-sources.sh"
    stanza=$(derivedsource bookworm bookworm-backports)
    if [ -z "$stanza" ]; then
      echo "No package source for bookworm in /etc/apt: cannot add bookworm-backports for qemu." >&2
      exit 1
    fi
    printf '%s\n' "$stanza" | $sudo tee "$backports" >/dev/null
  fi
  $sudo apt-get update -q
fi
if ! qemu-i386-static --version 2>/dev/null | grep -qE 'version ([89]|[1-9][0-9])\.'; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
    -t bookworm-backports qemu-user-static
fi

binfmt=/proc/sys/fs/binfmt_misc
[ -e "$binfmt/register" ] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
# Registered with F: the kernel keeps the interpreter file it opened then, so
# an entry made before qemu was upgraded is replaced.
[ -e "$binfmt/qemu-i386" ] && echo -1 | $sudo tee "$binfmt/qemu-i386" >/dev/null
# The i386 ELF header and its mask, as escapes that binfmt_misc reads itself.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
printf '%s' ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386-static:F" \
  | $sudo tee "$binfmt/register" >/dev/null
runs32 || { echo "32-bit programs still do not run" >&2; exit 1; }
