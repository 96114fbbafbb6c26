#!/usr/bin/env bash
# Time from launching KorviMavren to its main window being shown (mapped on
# an X display), as the median of repeated runs. Runs on a private Xvfb
# display, so it needs no desktop; each copy is ended before the next starts.
#
#   bench/startup_time.sh [path/to/KorviMavren] [runs] [other program ...]
#
# Other programs that show a window captioned "Korvi Mavren - Main Screen"
# (a bare Qt window, say, as a yardstick) are timed in turn with it, run by
# run, so that a busy machine weighs on all of them alike.
#
# Build without sanitizers for a meaningful figure, e.g.
#   KM_JOBS=2 bash scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DKM_BUILD_TESTS=OFF
set -euo pipefail
# A private temporary folder: the single-instance socket of other copies on
# this machine (tests, a running program) must not answer ours.
export TMPDIR=$(mktemp -d)
cd "$(dirname "$0")/.."
exes=("${1:-build-release/bin/KorviMavren}")
runs=${2:-21}
shift $(($# < 2 ? $# : 2))
exes+=("$@")
caption="Korvi Mavren - Main Screen"

for tool in Xvfb xwininfo; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb x11-utils)" >&2; exit 2; }
done
for exe in "${exes[@]}"; do
    [ -x "$exe" ] || { echo "no program at $exe" >&2; exit 2; }
done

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

# One launch; prints the milliseconds to the window, or nothing when the
# program ended first (a busy X server may refuse a connection now and then).
one_run() {
    local exe=$1 start end
    start=$(date +%s%N)
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$exe" >/dev/null 2>&1 &
    app=$!
    until shown; do
        if ! kill -0 "$app" 2>/dev/null; then
            wait "$app" 2>/dev/null || true
            app=
            return
        fi
        sleep 0.005 # polling flat out fills the X server's accept queue
    done
    end=$(date +%s%N)
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null || true
    app=
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

declare -A times
failed=0
for i in $(seq "$runs"); do
    for k in "${!exes[@]}"; do
        while :; do
            ms=$(one_run "${exes[$k]}")
            [ -n "$ms" ] && break
            failed=$((failed + 1))
            [ "$failed" -le 5 ] || { echo "${exes[$k]} keeps ending without a window" >&2; exit 1; }
        done
        times[$k]+="$ms "
        printf 'run %2d: %4d ms  %s\n' "$i" "$ms" "${exes[$k]}"
    done
done

for k in "${!exes[@]}"; do
    echo "median launch-to-main-window: $(printf '%s\n' ${times[$k]} | median) ms over $runs runs  ${exes[$k]}"
done
