#!/usr/bin/env bash
# The fonts the tests see, whatever else the machine has installed.
#
#   test_fonts.sh FOLDER      write FOLDER/fonts.conf (and its cache folder); prints nothing
#   test_fonts.sh --packages  the font packages, one a line (tools/setup.sh installs them)
#
# FOLDER/fonts.conf admits exactly the files of the font packages below, with fontconfig's
# default rules of a fresh Debian machine and the packages' own, named one by one, and a cache
# of its own. Run with FONTCONFIG_FILE=FOLDER/fonts.conf, the native programs and Wine (which
# finds the system's fonts through fontconfig) see the same faces on every machine: a font
# package installed later, a user's ~/.fonts or /etc/fonts/local.conf change nothing. Programs
# run outside the tests keep the machine's own fonts.
set -euo pipefail

font_packages=(fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-wqy-microhei)

# fontconfig's rules that Debian links by default (hinting slight, grey antialiasing, no bitmap
# faces, the generic aliases); the configuration the tests' expectations were taken with.
default_rules=(10-hinting-slight 10-scale-bitmap-fonts 10-yes-antialias 11-lcdfilter-default
    20-unhint-small-vera 30-metric-aliases 40-nonlatin 45-generic 45-latin 48-spacing 49-sansserif
    60-generic 60-latin 65-fonts-persian 65-nonlatin 69-unifont 70-no-bitmaps 80-delicious 90-synthetic)
rules_folder=/usr/share/fontconfig/conf.avail

if [ "${1:-}" = --packages ]; then
    printf '%s\n' "${font_packages[@]}"
    exit 0
fi
if [ $# -ne 1 ] || [ -z "$1" ] || [ "${1:0:1}" = - ]; then
    echo "usage: test_fonts.sh FOLDER | --packages" >&2
    exit 2
fi

xml_text() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }

files=()
for package in "${font_packages[@]}"; do
    listed=$(dpkg-query -L "$package" 2>/dev/null) || {
        echo "test_fonts.sh: the font package $package is not installed (tools/setup.sh installs it)" >&2
        exit 1
    }
    while IFS= read -r file; do
        # dpkg also lists the package's links in /etc/fonts/conf.d; the rules come from conf.avail.
        case "$file" in
        *.ttf | *.ttc | *.otf | /etc/fonts/conf.avail/*.conf) [ -f "$file" ] && files+=("$file") ;;
        esac
    done <<<"$listed"
done

folder=$(mkdir -p "$1" && cd "$1" && pwd)
mkdir -p "$folder/cache"
conf=$folder/fonts.conf
temporary=$(mktemp "$conf.XXXXXX")
trap 'rm -f "$temporary"' EXIT
{
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<!-- Written by tools/test_fonts.sh: the fonts of the tests. -->'
    echo '<fontconfig>'
    printf '%s\n' "${files[@]}" | grep -v '\.conf$' | xargs -r -d '\n' -n 1 dirname | sort -u |
        while IFS= read -r dir; do echo "  <dir>$(xml_text <<<"$dir")</dir>"; done
    echo "  <cachedir>$(xml_text <<<"$folder/cache")</cachedir>"
    # Every face in those folders is refused but the packages' own files.
    echo '  <selectfont>'
    echo '    <rejectfont><glob>*</glob></rejectfont>'
    echo '    <acceptfont>'
    printf '%s\n' "${files[@]}" | grep -v '\.conf$' | while IFS= read -r file; do
        echo "      <glob>$(xml_text <<<"$file")</glob>"
    done
    echo '    </acceptfont>'
    echo '  </selectfont>'
    for rule in "${default_rules[@]}"; do echo "  <include ignore_missing=\"yes\">$rules_folder/$rule.conf</include>"; done
    printf '%s\n' "${files[@]}" | grep '\.conf$' | while IFS= read -r rule; do
        echo "  <include ignore_missing=\"yes\">$(xml_text <<<"$rule")</include>"
    done
    echo '</fontconfig>'
} >"$temporary"
# Only a changed configuration replaces the old one, so that builds see no change otherwise.
if ! cmp -s "$temporary" "$conf"; then
    chmod 644 "$temporary"
    mv "$temporary" "$conf"
fi
