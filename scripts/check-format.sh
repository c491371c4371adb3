#!/bin/sh
# Checks that the sources follow the repository's .clang-format without
# changing a file: lists every file that clang-format would change and fails
# if there is one. Covers src/, tests/, fuzz/ and bench/.
#
#   scripts/check-format.sh [PATH...]     (default: the four directories)
#
# To reformat a file: clang-format -i FILE
set -eu
cd "$(dirname "$0")/.."
[ $# -eq 0 ] && set -- src tests fuzz bench

files=$(find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ -z "$files" ]; then
    echo "check-format: keine Quelldateien in $*" >&2
    exit 2
fi

failed=0
for f in $files; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "$f"
        failed=$((failed + 1))
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "check-format: $failed Datei(en) weichen von .clang-format ab (clang-format -i DATEI)" >&2
    exit 1
fi
echo "check-format: alle Dateien entsprechen .clang-format"
