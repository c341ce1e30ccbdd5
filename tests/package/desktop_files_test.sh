#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate and the AppStream file
# passes "appstreamcli validate --no-net".
# Usage: desktop_files_test.sh DESKTOP_ENTRY_TEMPLATE METAINFO
set -euo pipefail
template=$1 metainfo=$2
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (Debian packages desktop-file-utils, appstream)"
    exit 77
  fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sed 's|@KX_ORRERY@|/usr/bin/orrery|' "$template" >"$scratch/kestrane.desktop"
desktop-file-validate "$scratch/kestrane.desktop"
appstreamcli validate --no-net "$metainfo"
