#!/usr/bin/env bash
# Fails when a library source outside the `qt/` folders includes a Qt header
# (<QString>, <QtGui/...>) or a header of a `qt/` folder: the rules below the
# widgets stay Qt-free, so that GoogleTest reaches them without a display.
# Tests, benchmarks and fuzz targets are not libraries and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

libraries=(foundation ephemeris model engine events catalogue app windows importer tools)

# Files that include Qt today and may go on doing so; a new one fails.
allowed=(
    # kx_app_gui, the QtGui part of the app folder (app/CMakeLists.txt): rich
    # text of the description, picture files and the headless command's
    # images, the frames of a sequence and the pictures of an animation are
    # written through Qt. kx_app, the rest of the folder, has no Qt at all.
    app/AnimationExport.cpp
    app/FrameSink.cpp
    app/FrameSink.h
    app/HeadlessCommand.cpp
    app/ImageExport.cpp
    app/ImageExport.h
    app/RtfReader.cpp
    app/RtfWriter.cpp
    # Program entry points: they start the windows (or the command line).
    app/OrreryMain.cpp
    importer/ElemImportMain.cpp
)

is_allowed() {
    local f
    for f in "${allowed[@]}"; do [ "$f" = "$1" ] && return 0; done
    return 1
}

# A header listed above brings Qt to whoever includes it: for the other files
# it counts as a Qt include.
qt_headers=$(printf '%s\n' "${allowed[@]}" | grep '\.h$' | sed 's/\./\\./g' | paste -sd '|' -)
qt_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*(<Q[A-Za-z0-9_]*(/[^>]*)?>|"[^"]*/qt/[^"]*"|"('"$qt_headers"')")'
status=0
while IFS= read -r file; do
    [ -f "$file" ] || continue
    is_allowed "$file" && continue
    if grep -nE "$qt_include" "$file" > /dev/null; then
        grep -nE "$qt_include" "$file" | sed "s|^|Qt outside a qt/ folder: $file:|" >&2
        status=1
    fi
done < <(git ls-files --cached --others --exclude-standard -- "${libraries[@]}" |
         grep -E '\.(cpp|h)$' | grep -vE '(^|/)qt/' | sort -u)
if [ "$status" -ne 0 ]; then
    echo "Move the Qt code into the folder's qt/ target, or keep the rule Qt-free." >&2
fi
exit "$status"
