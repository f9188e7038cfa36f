#!/usr/bin/env bash
# bench/convert/run.sh [RUNS]: the converter against its floor, natively and on Windows.
#
# Builds the benchmark natively (Release, build/release) and for Windows x86_64 (Release,
# build/win64), then:
# - natively, converts a 4000 by 3000 plasma JPEG RUNS times (default 7) with the converter and
#   with the floor (libjpeg decode, std::to_chars into one buffer, one write), as whole
#   processes, and checks that both wrote the same bytes;
# - under Wine (inside an Xvfb server of its own when no DISPLAY is set), converts the same
#   picture RUNS times with the Windows converter in process, answering its message box itself,
#   and checks its bytes too.
# Prints the medians and the ratios. The x86_64 build is used because Wine's 32-bit loader does
# not run on every kernel.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=${1:-7}
jobs=${PELLUX_JOBS:-2}
"$root/tools/setup.sh"

# build FOLDER CMAKE_ARGS...: configures once, then builds the benchmark only.
build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$root" -B "$dir" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    fi
    ninja -C "$dir" -j "$jobs" --quiet bench_convert | { grep -v "^ninja: no work to do\|^-- " || true; }
}

build "$root/build/release"
build "$root/build/win64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

echo "== native (layer, headless)"
"$root/build/release/bench/convert/bench_convert" "$work" "$runs" | tee "$work/native.txt"
mv "$work/out.cpp" "$work/native_out.cpp"

if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
fi
echo "== Windows x86_64 under Wine (in process)"
"$root/tools/wine-run.sh" "$root/build/win64/bench/convert/bench_convert.exe" "$work" "$runs" | tr -d '\r' | tee "$work/wine.txt"
if cmp -s "$work/out.cpp" "$work/floor.cpp"; then wine_same=yes; else wine_same=no; fi

floor=$(sed -n 's/^floor: *wall \([0-9.]*\) s.*/\1/p' "$work/native.txt")
native=$(sed -n 's/^converter: *wall \([0-9.]*\) s.*/\1/p' "$work/native.txt")
wine=$(sed -n 's/^converter in process: median of [0-9]* runs \([0-9.]*\) s/\1/p' "$work/wine.txt")
echo "== summary (medians of $runs runs, wall time)"
awk -v f="$floor" -v n="$native" -v w="$wine" -v same="$wine_same" 'BEGIN {
    printf "| %-36s | %8s | %14s |\n", "", "seconds", "ratio to floor"
    printf "| %-36s | %8.3f | %14.2f |\n", "floor (libjpeg, to_chars, one write)", f, 1
    printf "| %-36s | %8.3f | %14.2f |\n", "converter, native", n, n / f
    printf "| %-36s | %8.3f | %14.2f |\n", "converter, Windows x86_64 under Wine", w, w / f
    printf "Wine / native converter: %.2f; Windows output identical to the floor'"'"'s: %s\n", w / n, same
}'
