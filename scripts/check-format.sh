#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# (style in .clang-format). Mend a file with `clang-format -i FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
    grep -oE '^[^ :]+\.(cpp|h)' "$report" | sort -u | sed 's/^/not formatted: /' >&2
    echo "Mend with: clang-format -i FILE (style in .clang-format)" >&2
    exit 1
fi
