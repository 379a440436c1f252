#!/usr/bin/env bash
# One command from a fresh machine: installs what is missing, builds, runs the game.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build="${CORVALE_BUILD_DIR:-$here/build}"
if [ -x "$build/app/corvale" ]; then
  exec "$build/app/corvale"
else
  exec "$build/tools/corvale-sim" play --games 3 --seed 1 --traits 5,5,5,5,5 --vs 5,5,5,5,5
fi
