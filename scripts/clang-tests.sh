#!/usr/bin/env bash
# Compiles every test source once more with clang, warnings as errors, for
# syntax and warnings only: clang warns about things gcc lets pass. Uses the
# compile database of a configured build (default build-test) with its flags
# and its generated files, so run it after that build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-test}"
cxx="${KM_CLANG:-clang++-14}"
command -v "$cxx" >/dev/null || cxx=clang++
[ -f "$dir/compile_commands.json" ] || { echo "no $dir/compile_commands.json: build $dir first" >&2; exit 1; }
list="$dir/clang-tests.commands"
cmake -DDB="$dir/compile_commands.json" -DSRC="$PWD" -DCLANG="$cxx" -DOUT="$list" -P scripts/clang-tests.cmake
n=$(wc -l <"$list")
[ "$n" -gt 0 ] || { echo "no test sources in $dir/compile_commands.json" >&2; exit 1; }
# Each line is a shell command as CMake wrote it (quoted defines and all).
(cd "$dir" && xargs -d '\n' -n 1 -P "${KM_JOBS:-$(nproc)}" bash -c 'eval "$1"' _ <"clang-tests.commands")
echo "$n test sources pass $cxx -Werror."
