#!/usr/bin/env bash
# Checks that the first program of the README is the one that is built and run:
# the first ```cpp block of README.md must be examples/hello.cpp, byte for byte.
#
#   check_readme_program.sh [REPOSITORY]     (default: the repository holding this script)
#
# Exits 0 when they are the same, 1 with the differences when they are not, 2 when either is
# missing or the README has no ```cpp block.
set -euo pipefail

root=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"}
readme="$root/README.md"
program="$root/examples/hello.cpp"

for file in "$readme" "$program"; do
    if [[ ! -f $file ]]; then
        echo "check_readme_program: $file is missing" >&2
        exit 2
    fi
done

block=$(mktemp)
trap 'rm -f "$block"' EXIT

# The lines between the first opening ```cpp fence and the next closing ``` fence. "found" tells
# an opened block from none at all: an empty block is still a block.
awk '
    !open && !done && /^```cpp[[:space:]]*$/ { open = 1; found = 1; next }
    open && /^```[[:space:]]*$/ { open = 0; done = 1; next }
    open { print }
    END { exit found ? 0 : 3 }
' "$readme" > "$block" || {
    echo "check_readme_program: README.md has no \`\`\`cpp block" >&2
    exit 2
}

if ! diff -u --label "README.md (first cpp block)" --label "examples/hello.cpp" "$block" "$program"; then
    echo "check_readme_program: the README's first program differs from examples/hello.cpp" >&2
    exit 1
fi
echo "check_readme_program: the README's first program is examples/hello.cpp"
