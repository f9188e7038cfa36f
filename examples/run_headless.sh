#!/usr/bin/env bash
# Runs every example's headless mode (`--save PICTURE.png`) from a build folder and writes the
# pictures into OUT_DIR, then makes the converter's round trip: a picture converted into out.cpp,
# replay rebuilt with that out.cpp, run, and its window checked pixel by pixel against the picture.
#
#   examples/run_headless.sh BUILD_DIR OUT_DIR [EMULATOR...]
#
# BUILD_DIR is the project's build folder (the examples are built there, in examples/), or a
# build folder of examples/ alone. EMULATOR runs the Windows programs, e.g.
#   examples/run_headless.sh build/win64 out/win64 tools/wine-run.sh     (inside Xvfb: DISPLAY set)
# Natively run it with DISPLAY unset: the layer then runs headless.
# The round trip needs the converter: the project's, or for a build of examples/ alone the one
# named by the environment variable PELLUX_CONVERTER (built for the same target). It reconfigures
# BUILD_DIR with PELLUX_REPLAY_SOURCE set to the converted out.cpp, kept in the examples' build
# folder under roundtrip/.
# Fails when a program fails or writes no picture, or when a replayed pixel differs.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: run_headless.sh BUILD_DIR OUT_DIR [EMULATOR...]" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd) || exit 2
mkdir -p "$2" && out=$(cd "$2" && pwd) || exit 2
shift 2
emulator=("$@")
# The programs run inside OUT_DIR: an emulator given by a relative path is made absolute.
if [ ${#emulator[@]} -gt 0 ] && [[ ${emulator[0]} == */* ]]; then
    emulator[0]=$(cd "$(dirname "${emulator[0]}")" && pwd)/$(basename "${emulator[0]}")
fi
jobs=${PELLUX_JOBS:-2}

# The examples' folder in the build: examples/ of the project, or the build folder itself.
examples=$build/examples
[ -f "$examples/example-paths.txt" ] || examples=$build
paths=$examples/example-paths.txt
if [ ! -f "$paths" ]; then
    echo "run_headless.sh: no example-paths.txt in $build: configure it first" >&2
    exit 2
fi
program() { sed -n "s/^$1=//p" "$paths"; }
has_program() { [ -n "$(program "$1")" ]; }

# Build the examples (quick when they are up to date).
mapfile -t targets < <(sed 's/=.*//' "$paths")
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$out/build.log" 2>&1 || {
    cat "$out/build.log"
    echo "run_headless.sh: building the examples failed"
    exit 1
}

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# run NAME ARGS...: runs the example in OUT_DIR (Wine maps the working directory, so every path
# given to a program is relative to it) and checks that it saved NAME.png.
run() {
    local name=$1
    shift
    rm -f "$out/$name.png"
    local status=0
    (cd "$out" && "${emulator[@]}" "$(program "$name")" "$@" --save "$name.png") || status=$?
    if [ "$status" -ne 0 ]; then
        fail "$name exited with status $status"
    elif [ ! -s "$out/$name.png" ]; then
        fail "$name wrote no picture"
    else
        echo "ok: $name"
    fi
}

# Inputs the programs read, beside the pictures: relative paths work under Wine.
mkdir -p "$out/input"
cp "$here/replay/picture.png" "$out/input/picture.png"

has_program hello && run hello
rm -f "$out/input/picture-copy.png"
run viewer input/picture.png input/picture-copy.png
[ -s "$out/input/picture-copy.png" ] || fail "viewer wrote no copy"
for name in paint bounce gallery keys; do
    has_program "$name" && run "$name"
done

# The round trip: the converter turns the picture (a PNG: its colours are the same on every
# platform) into out.cpp, replay is built with it and redraws it.
converter=${PELLUX_CONVERTER:-$(program converter)}
if [ -n "$converter" ] && has_program convert_folder; then
    converter=$(cd "$(dirname "$converter")" && pwd)/$(basename "$converter")
    roundtrip=$examples/roundtrip
    mkdir -p "$roundtrip"
    rm -f "$roundtrip/out.cpp"
    cp "$here/replay/picture.png" "$roundtrip/img.jpg"
    if ! "${emulator[@]}" "$(program convert_folder)" "$converter" "$roundtrip"; then
        fail "the converter failed"
    elif [ ! -s "$roundtrip/out.cpp" ]; then
        fail "the converter wrote no out.cpp"
    elif ! cmake -DPELLUX_REPLAY_SOURCE="$roundtrip/out.cpp" "$build" >"$out/configure.log" 2>&1 ||
        ! cmake --build "$build" -j "$jobs" --target replay >"$out/build.log" 2>&1; then
        cat "$out/configure.log" "$out/build.log"
        fail "replay could not be built with the converted out.cpp"
    else
        run replay --check input/picture.png
    fi
else
    fail "the round trip needs the converter: the project's build folder, or PELLUX_CONVERTER"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "all examples ran; pictures in $out"
