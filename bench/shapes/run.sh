#!/usr/bin/env bash
# bench/shapes/run.sh [win32|win64]: the shape benchmark on the layer and under Wine, side by side
# (native time / Wine time per primitive; below 1 means the layer is faster).
exec "$(dirname "${BASH_SOURCE[0]}")/../common/native_vs_wine.sh" bench_shapes shapes "$@"
