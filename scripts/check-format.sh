#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format makes
# of it (style in .clang-format): every tracked file and every new one that git
# does not ignore, so a file not yet committed is checked as well. Mend a file
# with `clang-format -i FILE`. Then checks that no library outside the `qt/`
# folders includes Qt (scripts/check-qt-includes.sh), that no function in
# the `qt/` folders is over 60 lines (scripts/check-function-length.py), and
# the names (scripts/check-naming.sh, clang-tidy) in the folders
# KX_NAMING_FOLDERS lists (space-separated), by default every folder.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format > /dev/null; then
    echo "clang-format not found (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
# Files deleted in the working tree are still tracked until the deletion is
# committed; there is nothing of them to check.
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u |
                     while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done)
[ ${#files[@]} -eq 0 ] && exit 0
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
    grep -oE '^[^ :]+\.(cpp|h)' "$report" | sort -u | sed 's/^/not formatted: /' >&2
    echo "Mend with: clang-format -i FILE (style in .clang-format)" >&2
    exit 1
fi
scripts/check-qt-includes.sh
scripts/check-function-length.py
naming_folders=${KX_NAMING_FOLDERS:-app importer foundation ephemeris model engine events catalogue windows tests bench fuzz tools}
# shellcheck disable=SC2086 # a list of folders, split on purpose
scripts/check-naming.sh $naming_folders
