#!/usr/bin/env bash
# Builds the engine, the wire, the records store, the network code and
# corvale-sim with AddressSanitizer and UndefinedBehaviorSanitizer (in
# build-sanitize/, or $CORVALE_SANITIZE_BUILD_DIR) and runs their tests. Any
# report fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVALE_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
jobs="$(nproc 2>/dev/null || echo 2)"
export CCACHE_BASEDIR="$here"
# Worktrees and clean clones share one cache: the folder a file was built in
# does not make its object different.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null

# The GoogleTest programs of the engine, the session, the wire, the records
# store and the network code (no window tests), as far as this tree builds them, and
# corvale-sim for its end-to-end checks and the two-process network game.
available=$(cmake --build "$build" --target help | sed -n 's/^\([A-Za-z0-9_.+-]*\): .*/\1/p')
programs=()
for t in engine_tests play_tests protocol_tests records_tests network_tests; do
    grep -qx "$t" <<<"$available" && programs+=("$t")
done
targets=("${programs[@]}")
grep -qx corvale-sim <<<"$available" && targets+=(corvale-sim)
echo "sanitize: building ${targets[*]}"
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$build/build.log" 2>&1 ||
    { tail -30 "$build/build.log" >&2; exit 2; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
status=0
for p in "${programs[@]}"; do
    exe=$(find "$build/tests" -type f -name "$p" -perm -u+x | head -1)
    echo "sanitize: $p"
    if ! (cd "$(dirname "$exe")" && "$exe" --gtest_brief=1); then
        echo "sanitize: $p FAILED" >&2
        status=1
    fi
done
if grep -qx corvale-sim <<<"$available"; then
    echo "sanitize: corvale-sim checks"
    (cd "$build" && ctest --output-on-failure -j "$jobs" -R '^(corvale_sim|network_two_processes)') ||
        status=1
fi
exit $status
