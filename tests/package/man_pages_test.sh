#!/usr/bin/env bash
# Every option that "orrery --help", "orrery --make-spc --help" and
# "elemimport --help" name is described in the program's manual page.
# Usage: man_pages_test.sh ORRERY ELEMIMPORT MAN_FOLDER
set -euo pipefail
orrery=$1 elemimport=$2 folder=$3
export QT_QPA_PLATFORM=offscreen

# The options of a help text, one per line: "--word" with letters, digits and dashes.
options() { grep -oE -- '--[A-Za-z][A-Za-z0-9-]*' | sort -u; }
# The page as plain text: roff's escaped minus "\-" is a dash, font changes
# ("\fB", "\fI", "\fR", "\fP") are left out.
page_text() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$1"; }

status=0
check() {  # NAME HELP_TEXT
  local name=$1 help=$2 text
  text=$(page_text "$folder/$name.1")
  local count=0
  while read -r option; do
    [ -z "$option" ] && continue
    count=$((count + 1))
    if ! grep -qF -- "$option" <<<"$text"; then
      echo "$name.1 does not describe $option"
      status=1
    fi
  done < <(options <<<"$help")
  if [ "$count" -lt 3 ]; then
    echo "the help of $name names only $count options: is --help broken?"
    status=1
  fi
}

check orrery "$("$orrery" --help; "$orrery" --make-spc --help)"
check elemimport "$("$elemimport" --help)"
if [ "$status" -eq 0 ]; then echo "both manual pages describe every option of the programs' help"; fi
exit "$status"
