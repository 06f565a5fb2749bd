# SPDX-License-Identifier: Zlib
# Sourced by install-deps and build-windows-deps: fetches and unpacks Debian source packages
# from the mirror that the machine's own apt sources name, so that no host name lives here.
# The caller defines fail() and sets $work (an empty scratch folder) before calling these.

# Prints the first Debian mirror of the apt sources that is not the security archive.
debian_mirror() {
  local mirror=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    mirror=$(awk '/^URIs:/ {print $2}' /etc/apt/sources.list.d/debian.sources \
      | grep -v -- '-security' | head -n 1)
  fi
  if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
    mirror=$(awk '$1 == "deb" && $0 !~ /security/ {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' \
      /etc/apt/sources.list)
  fi
  [ -n "$mirror" ] || fail "no Debian mirror found in the apt sources"
  echo "$mirror"
}

# source_index SUITE...: a private apt source index of those Debian suites in $work; the
# machine's own apt state stays untouched. Sets APT_OPTS for fetch_source.
source_index() {
  local mirror suite
  mirror=$(debian_mirror)
  mkdir -p "$work/lists/partial" "$work/parts" "$work/src"
  : > "$work/sources.list"
  for suite in "$@"; do
    echo "deb-src $mirror $suite main" >> "$work/sources.list"
  done
  APT_OPTS=(-o "Dir::Etc::sourcelist=$work/sources.list" -o "Dir::Etc::sourceparts=$work/parts"
    -o "Dir::State::Lists=$work/lists")
  apt-get "${APT_OPTS[@]}" update -q >/dev/null || fail "could not read the Debian source index ($*)"
}

# fetch_source NAME[=VERSION|/SUITE]...: downloads the first of the given forms that the mirror has.
fetch_source() {
  local form
  for form in "$@"; do
    if (cd "$work/src" && apt-get "${APT_OPTS[@]}" source -q --download-only "$form" >/dev/null 2>&1); then
      return 0
    fi
  done
  fail "could not download the source package $1"
}

# unpack_source STEM: unpacks the downloaded STEM_*.dsc and prints its folder.
unpack_source() {
  local dsc
  dsc=$(ls "$work/src"/"$1"_*.dsc 2>/dev/null | head -n 1)
  [ -n "$dsc" ] || fail "no .dsc for $1"
  rm -rf "$work/src/$1"
  (cd "$work/src" && dpkg-source --no-check -x "$dsc" "$work/src/$1" >/dev/null 2>&1) \
    || fail "could not unpack $dsc"
  echo "$work/src/$1"
}
