# Sourced by setup.sh: derives a new package source from the machine's own, so
# that an added suite comes from the same mirror, signed by the same key, as the
# release the machine already installs from.

# Prints a deb822 stanza for suite $2 (component main) with the address and the
# key of the first enabled "deb" source of suite $1 in the package sources
# under root $3 (default /): /etc/apt/sources.list and sources.list.d/*.list
# in the one-line format, sources.list.d/*.sources in deb822. A key given
# inline (a Signed-By block) is copied whole. Prints nothing when no source of
# suite $1 is found.
derivedsource() {
  local from=$1 to=$2 root=${3:-}
  local files=() f
  [ -f "$root/etc/apt/sources.list" ] && files+=("$root/etc/apt/sources.list")
  for f in "$root"/etc/apt/sources.list.d/*.list "$root"/etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk -v from="$from" -v to="$to" '
    function has(list, word,   n, i, parts) {
      n = split(list, parts, /[ \t]+/)
      for (i = 1; i <= n; i++) if (parts[i] == word) return 1
      return 0
    }
    function emit(uri, key) {
      print "Types: deb"
      print "URIs: " uri
      print "Suites: " to
      print "Components: main"
      if (key != "") print "Signed-By: " key
      done = 1
      exit
    }
    # The deb822 stanza read so far, taken when it ends.
    function endstanza(   uris) {
      if (has(types, "deb") && has(suites, from) && tolower(enabled) != "no" && urilist != "") {
        split(urilist, uris, /[ \t]+/)
        emit(uris[1], signedby)
      }
      types = urilist = suites = signedby = enabled = field = ""
    }
    FNR == 1 { if (deb822) endstanza(); deb822 = FILENAME ~ /\.sources$/ }
    deb822 && /^[ \t]*#/ { next }
    deb822 && /^[ \t]*$/ { endstanza(); next }
    deb822 && /^[ \t]/ {
      # A continuation line; only an inline key is kept, line by line.
      if (field == "signed-by") signedby = signedby "\n" $0
      next
    }
    deb822 {
      colon = index($0, ":")
      if (colon == 0) next
      field = tolower(substr($0, 1, colon - 1))
      value = substr($0, colon + 1)
      sub(/^[ \t]+/, "", value); sub(/[ \t]+$/, "", value)
      if (field == "types") types = value
      else if (field == "uris") urilist = value
      else if (field == "suites") suites = value
      else if (field == "signed-by") signedby = value
      else if (field == "enabled") enabled = value
      next
    }
    # One-line format: deb [option=value ...] uri suite component...
    $1 == "deb" {
      key = ""
      i = 2
      if ($i ~ /^\[/) {
        for (; i <= NF; i++) {
          option = $i
          gsub(/[\[\]]/, "", option)
          if (tolower(option) ~ /^signed-by=/) key = substr(option, 11)
          if ($i ~ /\]$/) { i++; break }
        }
      }
      if ($(i + 1) == from) emit($i, key)
    }
    END { if (!done && deb822) endstanza() }
  ' "${files[@]}"
}
