#!/usr/bin/env bash
# One command from a fresh machine: installs what is missing, checks the
# formatting, builds, runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/checkFormat.sh"
"$here/scripts/build.sh"
build="${CORVALE_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd "$build"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 600
