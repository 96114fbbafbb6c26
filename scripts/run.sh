#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
# With --build-only it stops after the build (CI checks the run path so).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DKM_BUILD_TESTS=OFF -DKM_WERROR="${KM_WERROR:-OFF}"
[ "${1:-}" = "--build-only" ] && exit 0
exec ./build/bin/KorviMavren
