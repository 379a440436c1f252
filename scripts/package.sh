#!/usr/bin/env bash
# Builds the Debian package of the game (corvale_<version>_<arch>.deb in the
# build folder) and the screenshots for its software-centre listing
# (build/screenshots). Prints the package's path last.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVALE_BUILD_DIR:-$here/build}"
"$here/scripts/install-deps.sh"
# Games go to /usr/games in a Debian package.
"$here/scripts/build.sh" -DCORVALE_GAMES_BINDIR=games
rm -f "$build"/corvale_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log") || { tail -20 "$build/cpack.log" >&2; exit 2; }
deb=$(ls "$build"/corvale_*.deb)

# The listing's screenshots, taken of the program as the package holds it.
staged=$(find "$build/_CPack_Packages" -type d -path '*/DEB/*' -name usr | head -n 1)
if [ -n "$staged" ] && [ -x /usr/bin/python3 ]; then
    CORVALE_PREFIX="$staged" CORVALE_SHOTS="$build/screenshots" \
        /usr/bin/python3 "$here/packaging/screenshots.py" >&2
fi
echo "$deb"
