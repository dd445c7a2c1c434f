#!/usr/bin/env bash
# The package source that setup.sh adds for qemu, derived from fake package
# sources in a temporary folder: each case lays out /etc/apt under a root of
# its own and compares the stanza printed with the one expected.
set -uo pipefail

library=$1
. "$library"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# case NAME EXPECTED FILE CONTENT [FILE CONTENT ...]: FILE is relative to etc/apt.
case_() {
  local name=$1 expected=$2
  shift 2
  local at="$root/$name"
  mkdir -p "$at/etc/apt/sources.list.d"
  while [ $# -gt 0 ]; do
    printf '%s' "$2" >"$at/etc/apt/$1"
    shift 2
  done
  local got
  got=$(derivedsource bookworm bookworm-backports "$at")
  if [ "$got" != "$expected" ]; then
    printf 'FAILED %s\n--- expected\n%s\n--- got\n%s\n' "$name" "$expected" "$got"
    failures=$((failures + 1))
  else
    printf 'passed %s\n' "$name"
  fi
}

stanza() {  # URI [KEY]
  printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main' "$1"
  [ -n "${2:-}" ] && printf '\nSigned-By: %s' "$2"
  return 0
}

case_ deb822_with_security_first \
  "$(stanza http://mirror.example/debian /usr/share/keyrings/debian-archive-keyring.gpg)" \
  sources.list.d/debian.sources 'Types: deb
URIs: http://mirror.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
# a comment inside the stanza
URIs: http://mirror.example/debian http://second.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
'

case_ deb822_disabled_and_source_only_stanzas_are_skipped \
  "$(stanza http://third.example/debian)" \
  sources.list.d/a.sources 'Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: http://src.example/debian
Suites: bookworm
Components: main
' \
  sources.list.d/b.sources 'types: deb
uris: http://third.example/debian
suites: bookworm
components: main'

case_ deb822_inline_key_is_copied_whole \
  "$(stanza http://mirror.example/debian '
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGRx
 -----END PGP PUBLIC KEY BLOCK-----')" \
  sources.list.d/debian.sources 'Types: deb
URIs: http://mirror.example/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGRx
 -----END PGP PUBLIC KEY BLOCK-----
'

case_ one_line_list \
  "$(stanza http://ftp.example.org/debian/)" \
  sources.list '# deb http://commented.example/debian bookworm main
deb-src http://src.example/debian bookworm main
deb http://security.example/debian-security bookworm-security main
deb http://ftp.example.org/debian/ bookworm main non-free-firmware
'

case_ one_line_options_with_a_key \
  "$(stanza https://mirror.example/debian /etc/apt/keyrings/mirror.gpg)" \
  sources.list.d/mirror.list 'deb [ arch=amd64,i386 signed-by=/etc/apt/keyrings/mirror.gpg ] https://mirror.example/debian bookworm main
'

case_ one_line_options_in_one_word \
  "$(stanza http://mirror.example/debian /k.gpg)" \
  sources.list 'deb [signed-by=/k.gpg] http://mirror.example/debian bookworm main
'

case_ sources_list_comes_before_the_folder \
  "$(stanza http://first.example/debian)" \
  sources.list 'deb http://first.example/debian bookworm main
' \
  sources.list.d/later.sources 'Types: deb
URIs: http://later.example/debian
Suites: bookworm
Components: main
'

case_ other_files_in_the_folder_are_not_sources "" \
  sources.list.d/debian.sources.disabled 'Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
' \
  sources.list.d/old.list.save 'deb http://off.example/debian bookworm main
'

case_ no_source_of_the_release "" \
  sources.list 'deb http://mirror.example/debian trixie main
'

case_ no_sources_at_all ""

[ "$failures" -eq 0 ]
