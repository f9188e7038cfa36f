#!/usr/bin/env bash
# The tests' font configuration admits exactly the set-up font packages' faces: a face a user adds
# (in ~/.fonts, which the machine's own configuration reads) or that another package drops into
# one of those folders stays out of it.
#   test_fonts_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

"$source_dir/tools/test_fonts.sh" "$work/fonts"
conf=$work/fonts/fonts.conf

# What the packages hold, against what the configuration admits.
expected=$(for package in $("$source_dir/tools/test_fonts.sh" --packages); do
    dpkg-query -L "$package" | grep -E '\.(ttf|ttc|otf)$' || true
done | sort -u)
[ -n "$expected" ] || fail "the font packages hold no faces"
admitted=$(FONTCONFIG_FILE=$conf fc-list --format '%{file}\n' | sort -u)
[ "$admitted" = "$expected" ] || fail "admitted faces differ from the packages' own:
$(diff <(echo "$expected") <(echo "$admitted"))"

# A face of a user's own: the machine's configuration finds it, the tests' does not.
home=$work/home
mkdir -p "$home/.fonts"
cp "$(echo "$expected" | head -n 1)" "$home/.fonts/planted.ttf"
machine=$(HOME=$home XDG_DATA_HOME=$home/.local/share fc-list --format '%{file}\n' 2>/dev/null || true)
grep -q planted.ttf <<<"$machine" || echo "note: this machine's own configuration does not read ~/.fonts"
tests=$(HOME=$home XDG_DATA_HOME=$home/.local/share FONTCONFIG_FILE=$conf fc-list --format '%{file}\n')
if grep -q planted.ttf <<<"$tests"; then fail "a face in ~/.fonts reached the tests"; fi

# The same configuration from the same machine: written again, it is unchanged.
touch -d '2000-01-01' "$conf"
"$source_dir/tools/test_fonts.sh" "$work/fonts"
[ "$(date -r "$conf" +%Y)" = 2000 ] || fail "an unchanged configuration was written again"
echo "the tests' fonts: $(echo "$admitted" | wc -l) faces, as the packages hold"
