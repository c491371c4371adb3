#!/bin/sh
# Brings translations/*.ts up to date with the texts in src/: runs lupdate
# (through the build's "update_translations" target), which adds every new
# tr() text as an unfinished entry and drops texts the code no longer has.
# Then translate the unfinished entries (Qt Linguist: linguist6, or by hand in
# the XML) until tst_translations passes.
#
# Usage: scripts/update-translations.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build"
fi
cmake --build "$build" --target update_translations
for ts in translations/*.ts; do
    open=$(grep -c 'type="unfinished"' "$ts" || true)
    echo "$ts: $open unfinished"
done
