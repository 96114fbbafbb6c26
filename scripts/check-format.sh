#!/usr/bin/env bash
# Checks every tracked .cpp and .h against the repository's .clang-format and
# names the files that drift; exits non-zero if any does. With --fix, formats
# them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || exit 0
if [ "${mode[0]}" = "-i" ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
drift=()
for f in "${files[@]}"; do
  clang-format "${mode[@]}" --style=file "$f" >/dev/null 2>&1 || drift+=("$f")
done
if [ ${#drift[@]} -gt 0 ]; then
  printf 'Not formatted as .clang-format asks:\n' >&2
  printf '  %s\n' "${drift[@]}" >&2
  printf 'Run: bash scripts/check-format.sh --fix\n' >&2
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format asks."
