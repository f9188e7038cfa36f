#!/usr/bin/env bash
# tools/check_layers.sh [REPO]: the library's private folders include only headers of their own
# folder or of folders below them (core, device, window, imageio, functions, in that order), and
# the public headers include only public headers. Prints each include that breaks this; exits 1
# if there is one.
set -uo pipefail
repo=${1:-$(cd "$(dirname "$0")/.." && pwd)}
layers=(core device window imageio functions)
status=0

# The layer (index) whose folder holds a header of this name; empty when none does.
layer_of() {
    local i
    for i in "${!layers[@]}"; do
        [ -f "$repo/graphics/${layers[$i]}/$1" ] && { echo "$i"; return; }
    done
}

for i in "${!layers[@]}"; do
    for file in "$repo/graphics/${layers[$i]}"/*; do
        while IFS= read -r header; do
            found=$(layer_of "$header")
            if [ -n "$found" ] && [ "$found" -gt "$i" ]; then
                echo "${file#"$repo"/} includes $header from ${layers[$found]}/, above ${layers[$i]}/"
                status=1
            fi
        done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    done
done
for file in "$repo"/include/pellux/*.h; do
    if grep -n '^#include "' "$file"; then
        echo "${file#"$repo"/}: a public header includes a private one"
        status=1
    fi
done
[ $status -eq 0 ] && echo "the library's folders depend downwards only"
exit $status
