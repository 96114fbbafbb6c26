#!/usr/bin/env bash
# Time from launching KorviMavren to its main window being shown (mapped on
# an X display), as the median of repeated runs. Runs on a private Xvfb
# display, so it needs no desktop; each copy is ended before the next starts.
#
#   bench/startup_time.sh [path/to/KorviMavren] [runs]
#
# Build without sanitizers for a meaningful figure, e.g.
#   KM_JOBS=2 bash scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DKM_BUILD_TESTS=OFF
set -euo pipefail
# A private temporary folder: the single-instance socket of other copies on
# this machine (tests, a running program) must not answer ours.
export TMPDIR=$(mktemp -d)
cd "$(dirname "$0")/.."
exe=${1:-build-release/bin/KorviMavren}
runs=${2:-21}
caption="Korvi Mavren - Main Screen"

for tool in Xvfb xwininfo; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb x11-utils)" >&2; exit 2; }
done
[ -x "$exe" ] || { echo "no program at $exe" >&2; exit 2; }

# A free display number.
n=$((100 + RANDOM % 400))
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
display=":$n"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$TMPDIR"
}
trap cleanup EXIT
for _ in $(seq 100); do xwininfo -display "$display" -root >/dev/null 2>&1 && break; sleep 0.05; done

shown() { xwininfo -display "$display" -name "$caption" 2>/dev/null | grep -q IsViewable; }

times=()
for i in $(seq "$runs"); do
    start=$(date +%s%N)
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$exe" >/dev/null 2>&1 &
    app=$!
    until shown; do
        kill -0 "$app" 2>/dev/null || { echo "run $i: the program ended without a window" >&2; exit 1; }
        sleep 0.003 # polling flat out fills the X server's accept queue
    done
    end=$(date +%s%N)
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null || true
    app=
    ms=$(((end - start) / 1000000))
    times+=("$ms")
    printf 'run %2d: %4d ms\n' "$i" "$ms"
done

median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
echo "median launch-to-main-window: ${median} ms over ${runs} runs"
