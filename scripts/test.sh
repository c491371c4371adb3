#!/bin/sh
# Installs what is missing, builds everything into build/ and runs every test.
# Arguments are passed on to the configuration (CI: -DVELMORA_WERROR=ON).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j2
cd build
ctest --output-on-failure -j2
