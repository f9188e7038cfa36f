#!/usr/bin/env bash
# bench/shapes/run.sh [win32|win64]: builds the shape benchmark natively (Release, build/release)
# and for Windows (Release, build/win32 or build/win64), runs both, and prints each primitive's
# time on the layer, under Wine, and their ratio (native time / Wine time; below 1 means the
# layer is faster). The Windows build is i686 unless told otherwise; a machine that cannot run
# 32-bit programs uses the x86_64 build instead.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
arch=${1:-win32}
case "$arch" in
win32 | win64) ;;
*)
    echo "usage: bench/shapes/run.sh [win32|win64]" >&2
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
    ninja -C "$dir" -j "$jobs" --quiet bench_shapes | { grep -v "^ninja: no work to do\|^-- " || true; }
}

build "$root/build/release"
build "$root/build/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(unset DISPLAY; "$root/build/release/bench/shapes/bench_shapes") >"$out/native.txt"
"$root/tools/wine-run.sh" "$root/build/$arch/bench/shapes/bench_shapes.exe" | tr -d '\r' >"$out/wine.txt"

# The two tables side by side, joined by primitive name (first line: headers).
awk -v arch="$arch" '
    NR == FNR { if (FNR > 1) wine[$1] = $2; next }
    FNR == 1 { printf "%-16s %12s %12s %8s\n", "primitive", "native us", arch " us", "ratio"; next }
    {
        w = wine[$1]
        if (w == "") { printf "%-16s %12.3f %12s %8s\n", $1, $2, "-", "-"; next }
        printf "%-16s %12.3f %12.3f %8s\n", $1, $2, w, (w > 0 ? sprintf("%.2f", $2 / w) : "-")
    }' "$out/wine.txt" "$out/native.txt"
