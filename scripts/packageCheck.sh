#!/usr/bin/env bash
# Makes the Debian package and checks it as a player's system takes it: the
# menu entries and the software-centre listing are valid, lintian finds no
# error, apt installs it, the installed game opens its sign-in window under a
# virtual screen and the simulator plays from /usr/bin, and removing the
# package leaves nothing behind. Runs as root (CI); installs into this machine.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVALE_BUILD_DIR:-$here/build}"
export DEBIAN_FRONTEND=noninteractive
deb=$("$here/scripts/package.sh" | tail -n 1)
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Depends
staged=$(find "$build/_CPack_Packages" -type d -path '*/DEB/*' -name usr | head -n 1)

for entry in "$staged"/share/applications/*.desktop; do
    desktop-file-validate "$entry"
done
appstreamcli validate --no-net "$staged"/share/metainfo/*.metainfo.xml
lintian --fail-on error "$deb"

files=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' | grep -v '/$')
cleanup() { apt-get purge -y -q corvale >/dev/null 2>&1 || true; }
trap cleanup EXIT
apt-get install -y -q "$deb" >/dev/null
CORVALE_PREFIX=/usr CORVALE_SHOTS="$build/package-shots" /usr/bin/python3 "$here/tests/e2e/desktop_signIn.py"
# By its path: a copy installed by hand into /usr/local would come first on
# PATH and hide what the package installed.
[ -x /usr/bin/corvale-sim ] || { echo "corvale-sim is not in /usr/bin" >&2; exit 1; }
/usr/bin/corvale-sim play --games 1 --seed 7 --traits 5,5,5,5,5 --vs simple | tail -n 1

apt-get purge -y -q corvale >/dev/null
trap - EXIT
left=$(for f in $files; do [ -e "$f" ] && echo "$f"; done; [ -e /usr/share/corvale ] && echo /usr/share/corvale; true)
if [ -n "$left" ]; then
    echo "removing the package left these behind:" >&2
    echo "$left" >&2
    exit 1
fi
echo "package check: passed"
