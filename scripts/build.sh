#!/usr/bin/env bash
# Configures and builds Corvale in build/ (or $CORVALE_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVALE_BUILD_DIR:-$here/build}"
jobs="$(nproc 2>/dev/null || echo 2)"
export CCACHE_BASEDIR="$here"
# Worktrees and clean clones share one cache: the folder a file was built in
# does not make its object different.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CORVALE_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
