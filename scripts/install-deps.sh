#!/bin/sh
# Installs what Velmora needs to build, run and test on Debian 12.
# Idempotent: asks apt only for packages that are not installed yet.
set -eu

PACKAGES="
build-essential cmake pkg-config
qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
libgl-dev
libswe-dev swe-basic-data swe-standard-data swetest
libical-dev
fonts-noto-core fonts-dejavu-core fonts-liberation2
poppler-utils xvfb xauth
clang libclang-rt-14-dev clang-tidy clang-format
python3 tzdata
qt6-l10n-tools qt6-tools-dev
desktop-file-utils appstream lintian dpkg-dev file
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    echo "install-deps: alles vorhanden"
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "install-deps: installiere$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
