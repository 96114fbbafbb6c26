#!/usr/bin/env bash
# The window benchmark and the start-up comparison on private Xvfb displays.
#
#   bench/gui_bench.sh [build folder] [runs per step] [start-up runs]
#
# Build first (Release, no sanitizers), e.g.
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKM_BUILD_BENCH=ON -DKM_BUILD_TESTS=OFF
#   cmake --build build-bench -j2 --target gui_bench bare_mainwindow KorviMavren
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-5}
startups=${3:-21}
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }
export TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$build/bin/gui_bench" "$runs"
bench/startup_time.sh "$build/bin/KorviMavren" "$startups" "$build/bin/bare_mainwindow" | grep median
