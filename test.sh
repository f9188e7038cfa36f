#!/usr/bin/env bash
# The project's test command. Installs what is missing, then builds and tests every target:
#
#   native      Linux, Debug, headless                              build/native
#   asan        Linux, AddressSanitizer + UBSan, headless           build/asan
#   win32       Windows i686, Release, under Wine in Xvfb           build/win32
#               (built only, where the kernel cannot run 32-bit programs)
#   win64       Windows x86_64, Release, under Wine in Xvfb         build/win64
#   scenes      the native scene pictures compared with win64's, the reference, and
#               where 32-bit programs run with win32's too; any differing pixel beyond
#               the allowances of tools/scenes/known_differences*.txt fails  build/scenes
#   tsan        Linux, ThreadSanitizer, the tests labelled "tsan"   build/tsan
#   clang       Linux, clang with address + undefined (function types too), the imaging
#               path's tests, and a short run of each fuzzing program  build/clang
#   package     cmake --install of the native and Windows builds; a program outside the
#               tree built against each package (CMake and pkg-config) and run: natively
#               headless, the Windows one under Wine                    build/package
#   examples    examples/ built on its own against the native and Windows packages, every
#               example's headless mode and the converter round trip run (Windows under
#               Wine), the native pictures compared with the Windows ones and with the
#               README's                                                 build/examples
#
# Every program sees only the fonts of tools/test_fonts.sh (build/test-fonts) and the C.UTF-8
# locale, whatever else the machine has.
# Every stage runs even when an earlier one failed; the exit status is non-zero when any failed.
# Stage names as arguments run only those stages (./test.sh native package), on what earlier runs
# left in build/.
# PELLUX_JOBS sets the number of parallel build and test jobs (default 2).
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"
jobs=${PELLUX_JOBS:-2}
build=$root/build
logs=$build/logs
# Lets a fresh clone reuse what another checkout compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}

chosen=("$@")
failed=()
xvfb_pid=
wine_prefixes=()

say() { printf '== %s\n' "$*"; }

cleanup() {
    local entry
    for entry in "${wine_prefixes[@]}"; do
        # shellcheck disable=SC2086  # "folder arch"
        "$root/tools/wine-run.sh" --stop $entry
    done
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# configure FOLDER CMAKE_ARGS...: quiet unless it fails.
configure() {
    local dir=$1
    shift
    mkdir -p "$logs"
    local log
    log=$logs/$(basename "$dir")-configure.log
    if ! cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "$@" >"$log" 2>&1; then
        cat "$log"
        return 1
    fi
}

# compile FOLDER [TARGETS...]: only warnings and errors are shown.
compile() {
    local dir=$1
    shift
    ninja -C "$dir" -j "$jobs" --quiet "$@" | { grep -v "^ninja: no work to do" || true; }
}

# run_tests FOLDER [CTEST_ARGS...]
run_tests() {
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" "$@"
}

# The path of a program that the build wrote into program-paths.txt.
program() { sed -n "s/^$2=//p" "$1/program-paths.txt" 2>/dev/null; }

# Runs a command (a function too) without a display.
headless() { (
    unset DISPLAY WAYLAND_DISPLAY
    "$@"
); }

start_xvfb() {
    [ -n "$xvfb_pid" ] && return 0
    mkdir -p "$logs"
    local display_file=$build/xvfb.display
    rm -f "$display_file"
    # -displayfd: Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" >"$logs/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "Xvfb did not start:"
        cat "$logs/xvfb.log"
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$display_file")"
}

stage_native() {
    configure "$build/native" -DCMAKE_BUILD_TYPE=Debug &&
        compile "$build/native" &&
        headless run_tests "$build/native"
}

stage_asan() {
    configure "$build/asan" -DCMAKE_BUILD_TYPE=Debug -DPELLUX_SANITIZE=address &&
        compile "$build/asan" &&
        ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 \
            LSAN_OPTIONS=suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0 \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            headless run_tests "$build/asan"
}

# Whether this machine runs 32-bit programs: some kernels are built without that, and then
# Wine's 32-bit loader cannot start.
runs_32bit() { /usr/lib/wine/wine --version >/dev/null 2>&1; }

# stage_windows FOLDER TOOLCHAIN WINEARCH
stage_windows() {
    local dir=$build/$1 toolchain=$root/cmake/$2.cmake arch=$3
    if [ "$arch" = win32 ] && ! runs_32bit; then
        configure "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" && compile "$dir" || return 1
        echo "built; its programs cannot run here: this machine's kernel does not execute 32-bit programs"
        return 0
    fi
    start_xvfb || return 1
    configure "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" || return 1
    # The Wine prefix is made while the build runs.
    "$root/tools/wine-run.sh" --start "$dir" "$arch" &
    local prefix_pid=$!
    wine_prefixes+=("$dir $arch")
    compile "$dir"
    local built=$?
    wait "$prefix_pid" || {
        echo "could not prepare the Wine prefix of $dir"
        return 1
    }
    [ $built -eq 0 ] && run_tests "$dir"
}

# compare_with_windows BUILD NAME ALLOWANCES...: draws every scene on the Windows build BUILD
# under Wine into build/scenes/NAME and compares the native pictures with them. Wine now and then
# leaves a stray pixel in a picture: the scenes that differ beyond their allowance are drawn once
# more on Windows before they count.
compare_with_windows() {
    local arch=$1 name=$2 out=$build/scenes windows compare report
    shift 2
    windows=$(program "$build/$arch" scenes)
    compare=$(program "$build/native" compare_scenes)
    if [ ! -f "$windows" ]; then
        echo "the $name scene program was not built"
        return 1
    fi
    report=$out/compare-$name.txt
    rm -rf "${out:?}/$name" "$out/diff-$name"
    # A relative folder: Wine maps the working directory, whatever the path looks like.
    (cd "$out" && "$root/tools/wine-run.sh" "$windows" "$name") || return 1
    "$compare" "$out/$name" "$out/native" "$out/diff-$name" "$@" >"$report" && {
        cat "$report"
        return 0
    }
    cat "$report"
    local again
    again=$(sed -n 's/^\([A-Za-z0-9_]*\): [1-9][0-9]* differing pixels, see .*/\1/p' "$report" | grep -v allowed || true)
    [ -n "$again" ] || return 1
    echo "drawing again on $name:" $again
    # shellcheck disable=SC2086  # one argument per scene
    (cd "$out" && "$root/tools/wine-run.sh" "$windows" "$name" $again) || return 1
    "$compare" "$out/$name" "$out/native" "$out/diff-$name" "$@" | tee "$report"
}

# Draws every scene natively and compares the pictures with those of the Windows x86_64 build,
# the reference on every machine (it computes as today's 64-bit Windows does), within the
# allowances of tools/scenes/known_differences.txt. Where 32-bit programs run, the i686 build is
# compared too, with the differences of Wine's 32-bit build added (known_differences_i686.txt);
# they never move the reference.
stage_scenes() {
    local out=$build/scenes native compare allowances=$root/tools/scenes/known_differences.txt status=0
    native=$(program "$build/native" scenes)
    compare=$(program "$build/native" compare_scenes)
    if [ ! -x "$native" ] || [ ! -x "$compare" ]; then
        echo "the scene programs were not built"
        return 1
    fi
    start_xvfb || return 1
    rm -rf "$out/native"
    mkdir -p "$out"
    headless "$native" "$out/native" || return 1
    echo "native against windows-x86_64 (the reference):"
    compare_with_windows win64 windows-x86_64 "$allowances" || status=1
    if runs_32bit; then
        echo "native against windows-i686:"
        compare_with_windows win32 windows-i686 "$allowances" "$root/tools/scenes/known_differences_i686.txt" || status=1
    else
        echo "native against windows-i686: not compared: this machine's kernel does not execute 32-bit programs"
    fi
    return $status
}

# The threads of the window and of the drawing program, under ThreadSanitizer. Only the tests
# labelled "tsan" (pellux_add_test ... LABELS tsan) are built and run here.
stage_tsan() {
    local dir=$build/tsan
    configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DPELLUX_SANITIZE=thread || return 1
    local tests
    tests=$(ctest --test-dir "$dir" -N -L tsan | sed -n 's/^ *Test *#[0-9]*: *//p')
    if [ -z "$tests" ]; then
        echo "no tests are labelled tsan"
        return 0
    fi
    # shellcheck disable=SC2086  # one target per test
    compile "$dir" $tests &&
        TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 headless run_tests "$dir" -L tsan
}

# Built with clang: address and undefined-behaviour sanitizers (calls through pointers of the
# wrong function type included), the test programs of the imaging path and of the library's
# start-up, then a short libFuzzer run of each fuzzing program from its seed corpus. Inputs that
# crash or hang are written to build/clang/fuzz-findings/ (keep them in tests/fuzz/regressions/).
clang_tests=(fuzz_replay_test platform_gdiplus_test platform_gdiplus_damaged_test imageio_test
    imageio_converter_test converter_writer_test converter_run_test core_lifecycle_test platform_kernel_test)
clang_fuzzers=(picture_fuzzer text_stream_fuzzer)
fuzz_seconds=${PELLUX_FUZZ_SECONDS:-30}

stage_clang() {
    local dir=$build/clang findings=$build/clang/fuzz-findings fuzzer
    CC=clang CXX=clang++ configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DPELLUX_SANITIZE=address -DPELLUX_FUZZ=ON &&
        compile "$dir" "${clang_tests[@]}" "${clang_fuzzers[@]}" || return 1
    local regex
    regex="^($(IFS='|'; echo "${clang_tests[*]}"))\$"
    ASAN_OPTIONS=detect_leaks=1 \
        LSAN_OPTIONS=suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        headless run_tests "$dir" -R "$regex" || return 1
    mkdir -p "$findings"
    for fuzzer in "${clang_fuzzers[@]}"; do
        local corpus=$dir/fuzz-corpus/$fuzzer
        mkdir -p "$corpus"
        echo "$fuzzer: ${fuzz_seconds} s"
        # The corpus grown here seeds the next run; the seeds themselves are read-only inputs.
        headless "$dir/tests/fuzz/$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2560 \
            -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$dir/tests/fuzz/${fuzzer%_fuzzer}_seeds" \
            >"$logs/$fuzzer.log" 2>&1 || {
            tail -n 40 "$logs/$fuzzer.log"
            return 1
        }
        grep -E '^stat::number_of_executed_units|^Done' "$logs/$fuzzer.log"
    done
}

# Installs a build's package into build/package/NAME.
install_package() {  # BUILD_FOLDER NAME
    local prefix=$build/package/$2
    rm -rf "$prefix"
    cmake --install "$build/$1" --prefix "$prefix" >"$logs/package-$2-install.log" 2>&1 || {
        cat "$logs/package-$2-install.log"
        return 1
    }
}

# Builds the consumer program, copied out of the tree, against the package NAME; extra
# arguments go to CMake (a toolchain for the Windows packages).
build_consumer() {  # NAME CMAKE_ARGS...
    local name=$1 work=$build/package/consumer-$1
    shift
    rm -rf "$work"
    mkdir -p "$work"
    cp -r "$root/tests/package/consumer" "$work/src"
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$build/package/$name" "$@" \
        >"$logs/package-$name-configure.log" 2>&1 || {
        cat "$logs/package-$name-configure.log"
        return 1
    }
    ninja -C "$work/build" --quiet | { grep -v "^ninja: no work to do" || true; }
}

stage_package() {
    mkdir -p "$logs"
    local work=$build/package/consumer-native/build
    install_package native native && build_consumer native || return 1
    (cd "$work" && headless ./consumer_static static.png && headless ./consumer_shared shared.png) || return 1
    # pkg-config, as a Makefile or a plain compiler command would use it (the shared library).
    local pc=$build/package/native/lib/pkgconfig
    # shellcheck disable=SC2046  # the flags are words
    g++ -std=c++17 "$work/../src/consumer.cpp" $(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs pellux) \
        -o "$work/consumer_pkg_config" || return 1
    (cd "$work" && LD_LIBRARY_PATH=$build/package/native/lib headless ./consumer_pkg_config pkg_config.png) || return 1

    local arch toolchain
    for arch in win32 win64; do
        [ "$arch" = win32 ] && toolchain=mingw-i686 || toolchain=mingw-x86_64
        install_package "$arch" "$arch" && build_consumer "$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" || return 1
        if [ "$arch" = win32 ] && ! runs_32bit; then
            echo "win32 consumer built; it cannot run here: this machine's kernel does not execute 32-bit programs"
            continue
        fi
        start_xvfb || return 1
        (cd "$build/package/consumer-$arch/build" &&
            PELLUX_WINE_BUILD_DIR=$build/$arch "$root/tools/wine-run.sh" ./consumer_static.exe static.png) || return 1
    done
}

# Configures examples/ on its own against the package NAME.
configure_examples() {  # NAME CMAKE_ARGS...
    local name=$1
    shift
    cmake -S "$root/examples" -B "$build/examples/$name" -G Ninja -DCMAKE_PREFIX_PATH="$build/package/$name" "$@" \
        >"$logs/examples-$name-configure.log" 2>&1 || {
        cat "$logs/examples-$name-configure.log"
        return 1
    }
}

stage_examples() {
    local out=$build/examples/out compare windows=
    compare=$(program "$build/native" compare_scenes)
    [ -x "$compare" ] || {
        echo "the comparison tool was not built"
        return 1
    }
    rm -rf "$out"
    configure_examples native -DCMAKE_BUILD_TYPE=Debug || return 1
    PELLUX_CONVERTER=$(program "$build/native" converter) \
        headless "$root/examples/run_headless.sh" "$build/examples/native" "$out/native" || return 1

    local arch toolchain
    for arch in win32 win64; do
        [ "$arch" = win32 ] && toolchain=mingw-i686 || toolchain=mingw-x86_64
        configure_examples "$arch" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" ||
            return 1
        if [ "$arch" = win32 ] && ! runs_32bit; then
            ninja -C "$build/examples/$arch" --quiet -j "$jobs" | { grep -v "^ninja: no work to do" || true; }
            echo "win32 examples built; they cannot run here: this machine's kernel does not execute 32-bit programs"
            continue
        fi
        start_xvfb || return 1
        PELLUX_CONVERTER=$(program "$build/$arch" converter) PELLUX_WINE_BUILD_DIR=$build/$arch \
            "$root/examples/run_headless.sh" "$build/examples/$arch" "$out/$arch" "$root/tools/wine-run.sh" || return 1
        windows=$arch
    done
    [ -n "$windows" ] || return 0
    echo "native against $windows:"
    "$compare" "$out/$windows" "$out/native" "$out/diff-$windows" || return 1
    # The README's pictures are the native pictures of this run.
    local name readme=$out/readme
    mkdir -p "$readme"
    for name in "$root"/docs/pictures/examples/*.png; do cp "$out/native/$(basename "$name")" "$readme/" || return 1; done
    echo "the README's pictures:"
    "$compare" "$root/docs/pictures/examples" "$readme" "$out/diff-readme"
}

# stage NAME FUNCTION [ARGS...]
stage() {
    local name=$1 started=$SECONDS
    shift
    if [ ${#chosen[@]} -gt 0 ] && [[ " ${chosen[*]} " != *" $name "* ]]; then return 0; fi
    say "$name"
    if "$@"; then
        say "$name: passed ($((SECONDS - started)) s)"
    else
        say "$name: FAILED ($((SECONDS - started)) s)"
        failed+=("$name")
    fi
}

started=$SECONDS
"$root/tools/setup.sh" || {
    echo "test.sh: the set-up failed"
    exit 1
}
# Every program run here, natively and under Wine, sees the tests' fonts and one locale, whatever
# the machine has (the CMake builds give their ctest runs the same).
"$root/tools/test_fonts.sh" "$build/test-fonts" || exit 1
export FONTCONFIG_FILE=$build/test-fonts/fonts.conf LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
if runs_32bit; then
    windows_tested="Windows builds tested under Wine: x86_64 and i686"
else
    windows_tested="Windows builds tested under Wine: x86_64 only; i686 is built, not run: this machine's kernel does not execute 32-bit programs"
fi
say "$windows_tested"
stage native stage_native
stage asan stage_asan
stage win32 stage_windows win32 mingw-i686 win32
stage win64 stage_windows win64 mingw-x86_64 win64
stage scenes stage_scenes
stage tsan stage_tsan
stage clang stage_clang
stage package stage_package
stage examples stage_examples

say "$windows_tested"
if [ ${#failed[@]} -eq 0 ]; then
    say "all passed in $((SECONDS - started)) s"
    exit 0
fi
say "FAILED: ${failed[*]} ($((SECONDS - started)) s)"
exit 1
