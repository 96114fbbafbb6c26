#!/usr/bin/env bash
# Builds the number category of ps_AF.UTF-8 (decimal point U+066B, two bytes in
# UTF-8) into DIR, for tests that run under LOCPATH=DIR. Does nothing when DIR
# already holds it. Needs localedef and the locale sources (package locales).
set -euo pipefail
dir=${1:?usage: make-test-locale.sh DIR}
name=ps_AF.UTF-8
[ -f "$dir/$name/LC_NUMERIC" ] && exit 0
mkdir -p "$dir"
work=$(mktemp -d "$dir/.make.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'LC_NUMERIC\ncopy "ps_AF"\nEND LC_NUMERIC\n' >"$work/numeric.src"
# Only the number category is defined, so localedef warns about the others
# and needs -c; whether the category was written is what counts.
localedef -c -i "$work/numeric.src" -f UTF-8 "$work/$name" >/dev/null 2>&1 || true
if [ ! -f "$work/$name/LC_NUMERIC" ]; then
  echo "make-test-locale.sh: localedef could not build $name (is the package locales installed?)" >&2
  exit 1
fi
# Another run may have finished first; either copy will do.
mv -T "$work/$name" "$dir/$name" 2>/dev/null || true
[ -f "$dir/$name/LC_NUMERIC" ]
