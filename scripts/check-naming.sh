#!/usr/bin/env bash
# Fails when a name breaks the convention of CONTRIBUTING.md, as .clang-tidy
# writes it for clang-tidy's readability-identifier-naming: types, functions,
# methods, members; and signals and slots camelCase.
#
#   scripts/check-naming.sh [FOLDER...]
#
# checks the sources of the folders given, or of the folders listed below.
# clang-tidy needs each file's compile command: they come from build/naming,
# configured here with clang (tests, benchmarks and fuzz targets included) and
# never built. KX_NAMING_JOBS sets how many files are parsed at once (all
# processors by default).
#
# Parsing every source costs about as much as a fifth of a clean sanitizer
# build; KX_NAMING_SINCE=REV checks only the sources changed since REV and
# those that include a header changed since REV (scripts/test.sh does so
# against the main branch).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The folders checked by default: every folder with sources.
checked=(foundation ephemeris model engine events catalogue windows app importer tests bench fuzz tools)
if [ $# -gt 0 ]; then checked=("$@"); fi

for tool in clang-tidy clang++; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool not found (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done

build=build/naming
mkdir -p "$build"
# Configured every time, so that a source added since is not left out.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
      -DKESTRANE_BUILD_TESTS=ON -DKESTRANE_BUILD_BENCHMARKS=ON -DKESTRANE_BUILD_FUZZERS=ON > "$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; echo "configuring $build failed" >&2; exit 1; }

# Signals and slots are declared in `signals:` and `slots:` sections; Qt calls
# them by the names it shows (camelCase), so they are exempt from the method
# rule and checked here instead.
mapfile -t headers < <(git ls-files --cached --others --exclude-standard -- '*.h' |
                       while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done)
signal_list=$(awk '
    /^[ \t]*(signals|Q_SIGNALS|slots|Q_SLOTS|(public|protected|private)[ \t]+(slots|Q_SLOTS))[ \t]*:/ { inside = 1; next }
    /^[ \t]*(public|protected|private)[ \t]*:/ || /^};/ { inside = 0 }
    inside && !/^[ \t]*\/\// && match($0, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/) {
        name = substr($0, RSTART, RLENGTH); sub(/[ \t]*\($/, "", name)
        print FILENAME ":" FNR ":" name
    }' "${headers[@]}")
folder_regex=$(printf '%s|' "${checked[@]}"); folder_regex=${folder_regex%|}
status=0
bad_signals=$(printf '%s\n' "$signal_list" | grep -E "^($folder_regex)/" | grep -vE ':[a-z][A-Za-z0-9]*$' || true)
if [ -n "$bad_signals" ]; then
    printf '%s\n' "$bad_signals" | sed 's/^/signal or slot not camelCase: /' >&2
    status=1
fi
signal_names=$(printf '%s\n' "$signal_list" | grep -v '^$' | sed 's/.*://' | sort -u | paste -sd'|' -)
standard_methods=$(sed -n "s/.*MethodIgnoredRegexp, value: '\(.*\)' }.*/\1/p" .clang-tidy)
method_exempt=$standard_methods
[ -n "$signal_names" ] && method_exempt="$method_exempt|^($signal_names)\$"
config="{InheritParentConfig: true, CheckOptions: [{key: readability-identifier-naming.MethodIgnoredRegexp, value: '$method_exempt'}]}"

# The sources of the checked folders that the build compiles; their headers
# are checked through them.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' |
                       grep -E "^($folder_regex)/" |
                       while IFS= read -r f; do
                           grep -qF "\"file\": \"$root/$f\"" "$build/compile_commands.json" && printf '%s\n' "$f"
                       done)
if [ -n "${KX_NAMING_SINCE:-}" ]; then
    mapfile -t changed < <(git diff --name-only "$KX_NAMING_SINCE" -- '*.cpp' '*.h'
                           git ls-files --others --exclude-standard -- '*.cpp' '*.h')
    wanted=$(for f in "${changed[@]}"; do
                 case "$f" in
                     *.cpp) printf '%s\n' "$f" ;;
                     *.h) printf '%s\n' "${sources[@]}" | xargs grep -lF "#include \"$f\"" || true ;;
                 esac
             done | sort -u)
    mapfile -t sources < <(printf '%s\n' "${sources[@]}" | grep -xF -f <(printf '%s\n' "$wanted") || true)
fi
[ ${#sources[@]} -eq 0 ] && exit $status

report=$(mktemp)
trap 'rm -f "$report"' EXIT
printf '%s\n' "${sources[@]}" |
    xargs -P "${KX_NAMING_JOBS:-$(nproc)}" -n 4 \
          clang-tidy -p "$build" --quiet --config="$config" \
                     --header-filter="^$root/($folder_regex)/" > "$report" 2>/dev/null || true
# A header included by several sources is reported by each. clang parses a
# few templates more strictly than g++; such a file is still checked up to
# the error, and the error is shown but is not a naming fault.
findings=$(grep -E ': (warning|error): .*\[readability-identifier-naming' "$report" | sed "s|^$root/||" | sort -u || true)
parse_errors=$(grep -E ': error: .*\[clang-diagnostic-error\]' "$report" | sed "s|^$root/||" | sort -u || true)
if [ -n "$parse_errors" ]; then
    printf '%s\n' "$parse_errors" | sed 's/^/note: clang could not parse: /' >&2
fi
if [ -n "$findings" ]; then
    printf '%s\n' "$findings" >&2
    echo "Names outside the convention of CONTRIBUTING.md (.clang-tidy): $(printf '%s\n' "$findings" | wc -l)" >&2
    status=1
fi
exit $status
