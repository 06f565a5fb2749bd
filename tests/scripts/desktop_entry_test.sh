#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# scripts/desktop-entry on a program folder whose name holds every character the Exec key
# must escape: the entry points at the executable there, and the install copies it into the
# user's applications folder and nowhere else.
set -euo pipefail
script="$1/scripts/desktop-entry"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

program="$work/My \$Games \"x\" \`y\` 100% back\\slash"
mkdir -p "$program"
bash "$script" write "$program"
entry="$program/zelvik.desktop"
[[ -f "$entry" ]] || fail "no $entry"
[[ $(ls -A "$work") == "My \$Games \"x\" \`y\` 100% back\\slash" ]] || fail "wrote outside the folder"

# The Exec value as the desktop reads it: first the string escapes (\\ is \), then the
# quoting of the argument (\", \`, \$, \\ inside the quotes), then %% is %.
exec_line=$(grep '^Exec=' "$entry")
value=${exec_line#Exec=}
value=${value//\\\\/\\}
[[ $value == \"*\" ]] || fail "Exec is not one quoted argument: $exec_line"
value=${value:1:${#value}-2}
# Inside the quotes each of " ` $ \ must come with its backslash, and % doubled.
unquoted=""
i=0
while ((i < ${#value})); do
    c=${value:i:1}
    if [[ $c == "\\" ]]; then
        next=${value:i+1:1}
        [[ $next == [\"\`\$\\] ]] || fail "a lone backslash in $exec_line"
        unquoted+=$next
        ((i += 2))
        continue
    fi
    [[ $c == [\"\`\$] ]] && fail "'$c' without its backslash in $exec_line"
    if [[ $c == "%" ]]; then
        [[ ${value:i+1:1} == "%" ]] || fail "a single % in $exec_line"
        ((i += 1))
    fi
    unquoted+=$c
    ((i += 1))
done
[[ $unquoted == "$program/zelvik" ]] || fail "Exec gives '$unquoted', not '$program/zelvik'"
grep -qx 'Type=Application' "$entry" || fail "no Type"
grep -qx 'Name=Zelvik' "$entry" || fail "no Name"

XDG_DATA_HOME="$work/data" HOME="$work/home" bash "$script" install "$program" > /dev/null
cmp -s "$entry" "$work/data/applications/zelvik.desktop" || fail "not installed under XDG_DATA_HOME"
env -u XDG_DATA_HOME HOME="$work/home" bash "$script" install "$program" > /dev/null
cmp -s "$entry" "$work/home/.local/share/applications/zelvik.desktop" || fail "not installed under ~/.local/share"
echo "desktop entry: ok"
