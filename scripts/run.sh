#!/bin/sh
# Installs what is missing, builds Velmora into build/ and starts it.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2 --target velmora velmora-cli
exec ./build/velmora "$@"
