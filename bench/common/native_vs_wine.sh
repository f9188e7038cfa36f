#!/usr/bin/env bash
# bench/common/native_vs_wine.sh TARGET SUBDIR [win32|win64]: builds benchmark TARGET natively
# (Release, build/release) and for Windows (Release, build/win32 or build/win64), runs both, and
# prints each row's time on the layer, under Wine, and their ratio (native time / Wine time; below
# 1 means the layer is faster). The program prints a header line, then "NAME MICROSECONDS" rows.
# A machine that cannot run 32-bit programs measures the x86_64 Windows build instead.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
target=$1
subdir=$2
arch=${3:-win32}
case "$arch" in
win32 | win64) ;;
*)
    echo "usage: native_vs_wine.sh TARGET SUBDIR [win32|win64]" >&2
    exit 2
    ;;
esac
if [ "$arch" = win32 ] && ! /usr/lib/wine/wine --version >/dev/null 2>&1 && ! wine --version >/dev/null 2>&1; then
    echo "note: this machine cannot run 32-bit programs; measuring the x86_64 Windows build" >&2
    arch=win64
fi
if [ "$arch" = win32 ]; then toolchain=mingw-i686; else toolchain=mingw-x86_64; fi
jobs=${PELLUX_JOBS:-2}

# build FOLDER CMAKE_ARGS...: configures once, then builds the benchmark only.
build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$root" -B "$dir" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    fi
    ninja -C "$dir" -j "$jobs" --quiet "$target" | { grep -v "^ninja: no work to do\|^-- " || true; }
}

"$root/tools/setup.sh"
build "$root/build/release"
build "$root/build/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(unset DISPLAY; "$root/build/release/bench/$subdir/$target") >"$out/native.txt"
"$root/tools/wine-run.sh" "$root/build/$arch/bench/$subdir/$target.exe" | tr -d '\r' >"$out/wine.txt"

# The two tables side by side, joined by row name (first line: headers).
awk -v arch="$arch" '
    NR == FNR { if (FNR > 1) wine[$1] = $2; next }
    FNR == 1 { printf "%-20s %12s %12s %8s\n", "operation", "native us", arch " us", "ratio"; next }
    {
        w = wine[$1]
        if (w == "") { printf "%-20s %12.3f %12s %8s\n", $1, $2, "-", "-"; next }
        printf "%-20s %12.3f %12.3f %8s\n", $1, $2, w, (w > 0 ? sprintf("%.2f", $2 / w) : "-")
    }' "$out/wine.txt" "$out/native.txt"
