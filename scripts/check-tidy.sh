#!/bin/sh
# Runs clang-tidy with the repository's .clang-tidy (bugprone and performance
# checks) over every source file of src/ and fails on any finding.
#
#   scripts/check-tidy.sh [BUILD_DIR] [FILE_REGEX...]
#
# BUILD_DIR (default: build) provides compile_commands.json; it is configured
# when it has none. FILE_REGEX limits the run to the matching sources of src/
# (e.g. 'src/calc/'), for checking a change quickly; it is slow over the whole
# tree on two cores.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[ $# -gt 0 ] && shift
case $build in
/*) ;;
*) build="$root/$build" ;;
esac

if [ ! -f "$build/compile_commands.json" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [ -z "$tidy" ]; then
    echo "check-tidy: run-clang-tidy fehlt (Paket clang-tidy)" >&2
    exit 2
fi

# Only our own sources: the build tree's generated files (moc) are left out.
if [ $# -eq 0 ]; then
    set -- "^$root/src/.*\\.cpp\$"
else
    filters=""
    for f in "$@"; do
        filters="$filters ^$root/.*$f"
    done
    # shellcheck disable=SC2086
    set -- $filters
fi

jobs=$(nproc 2>/dev/null || echo 2)
"$tidy" -quiet -p "$build" -j "$jobs" "$@"
echo "check-tidy: keine Befunde"
