#!/usr/bin/env bash
# bench/text/run.sh [win32|win64]: the text benchmark on the layer and under Wine, side by side.
exec "$(dirname "${BASH_SOURCE[0]}")/../common/native_vs_wine.sh" bench_text text "$@"
