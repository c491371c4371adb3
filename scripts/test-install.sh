#!/bin/sh
# Tests the installed program as a user meets it: installs BUILD_DIR with
# DESTDIR into a temporary prefix, checks the desktop entry and the AppStream
# file with Debian's validators, runs the installed velmora-cli with a fresh
# HOME (its data directory must be seeded from PREFIX/share/velmora/data and
# the ephemeris found in /usr/share/libswe/ephe), starts the installed velmora
# offscreen once, and proves that nothing was written into the prefix. With
# --deb it also builds the Debian package and runs lintian on it.
#
# Usage: scripts/test-install.sh [BUILD_DIR] [--deb]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
deb=no
[ "${2:-}" = "--deb" ] && deb=yes

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "test-install: FEHLER: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
prefix="$work/stage/usr"
[ -x "$prefix/bin/velmora" ] && [ -x "$prefix/bin/velmora-cli" ] || fail "Programme nicht installiert"
[ -f "$prefix/share/velmora/data/zentanam.dat" ] || fail "Daten nicht installiert"

desktop-file-validate "$prefix/share/applications/de.velmora.Velmora.desktop"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/de.velmora.Velmora.metainfo.xml"

# Everything below runs as a new user: an empty HOME, no XDG overrides, no
# SE_EPHE_PATH, and the prefix made read-only so that a write into it fails.
snapshot() { (cd "$prefix" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+%s.%N | md5sum); }
before=$(snapshot)
chmod -R a-w "$prefix"
home="$work/home"
mkdir -p "$home"
userenv="env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u SE_EPHE_PATH HOME=$home LC_ALL=C.UTF-8"
userdata="$home/.local/share/Velmora/Velmora"

# Einstein comes from the seeded person file; Chiron needs the ephemeris files.
$userenv "$prefix/bin/velmora-cli" chart --person Einstein --json >"$work/chart.json" 2>"$work/chart.err" \
    || { cat "$work/chart.err" >&2; fail "velmora-cli chart"; }
[ -s "$work/chart.err" ] && { cat "$work/chart.err" >&2; fail "velmora-cli schreibt auf stderr"; }
python3 - "$work/chart.json" <<'PY' || fail "Horoskop des installierten velmora-cli"
import json, sys
chart = json.load(open(sys.argv[1]))
bodies = chart["bodies"]
assert len(bodies) == 17, len(bodies)
assert abs(bodies[0]["longitude"] - 353.507) < 0.01, bodies[0]   # Sun 23°30' Pisces
assert bodies[12]["name"] == "Chiron" and bodies[12]["longitude"] > 0, bodies[12]
PY
for f in default.dat europa.dat zentager.dat zentanam.dat zentaorg.dat europa.tz zentager.tz zentaorg.tz; do
    cmp -s "$prefix/share/velmora/data/$f" "$userdata/$f" || fail "$f nicht in $userdata kopiert"
done
# English on request, JSON unchanged by the language.
$userenv "$prefix/bin/velmora-cli" chart --person Einstein --lang en | grep -q "^Ascendant: " \
    || fail "velmora-cli --lang en"
$userenv "$prefix/bin/velmora-cli" chart --person Einstein --json --lang en | cmp -s - "$work/chart.json" \
    || fail "JSON hängt von der Sprache ab"

# The window program: started offscreen with a second new user, it must seed
# that user's directory, load places and persons, and keep running until it is
# stopped; its start-up log line tells what it loaded.
home2="$work/home2"
mkdir -p "$home2"
mkdir -m 700 "$work/runtime"
$userenv HOME="$home2" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES="velmora.app.info=true" QT_MESSAGE_PATTERN="%{type} %{category}: %{message}" \
    "$prefix/bin/velmora" >"$work/gui.log" 2>&1 &
pid=$!
i=0
while [ $i -lt 60 ] && ! grep -q "Start - Daten:" "$work/gui.log"; do
    kill -0 $pid 2>/dev/null || { cat "$work/gui.log" >&2; fail "velmora hat sich beendet"; }
    sleep 0.5
    i=$((i + 1))
done
kill -0 $pid 2>/dev/null || { cat "$work/gui.log" >&2; fail "velmora läuft nicht"; }
kill $pid
wait $pid 2>/dev/null || true
grep "Start - Daten:" "$work/gui.log" | grep -q "home2/.local/share/Velmora/Velmora.*Personen: 6" \
    || { cat "$work/gui.log" >&2; fail "velmora hat die Daten nicht aus dem Benutzerverzeichnis geladen"; }
if grep -q "^warning velmora\|^critical\|^fatal" "$work/gui.log"; then
    cat "$work/gui.log" >&2
    fail "velmora meldet Warnungen"
fi

chmod -R u+w "$prefix"
[ "$(snapshot)" = "$before" ] || fail "in das Installationsverzeichnis wurde geschrieben"

if [ $deb = yes ]; then
    (cd "$build" && cpack -G DEB >/dev/null)
    package=$(ls -t "$build"/velmora_*.deb | head -1)
    dpkg-deb --info "$package" | grep "Depends:"
    lintian --fail-on error "$package"
fi
echo "test-install: in Ordnung"
