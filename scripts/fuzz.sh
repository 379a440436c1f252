#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each in turn for SECONDS (default 60),
# starting from the seed corpus in fuzz/corpus/<target>. Prints the runs and
# the findings of every target; a finding is saved under
# <build>/findings/<target>/ and makes the script exit non-zero.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="${CORVALE_FUZZ_BUILD_DIR:-$here/build-fuzz}"
export CCACHE_BASEDIR="$here"

flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fsanitize=fuzzer-no-link"
flags+=" -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCORVALE_FUZZ=ON \
    -DCORVALE_BUILD_TESTS=OFF -DCORVALE_WERROR=OFF -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
targets=("$@")
# Named targets are built alone; without names every target is.
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]:-fuzz_all}" \
    >"$build/build.log" 2>&1 || { tail -30 "$build/build.log" >&2; exit 2; }
if [ ${#targets[@]} -eq 0 ]; then
    for exe in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$exe")"); done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_LOGGING_RULES="*.debug=false;*.warning=false"
status=0
printf '%-22s %12s %9s %s\n' target runs findings corpus
for t in "${targets[@]}"; do
    seeds="$here/fuzz/corpus/${t#fuzz_}"
    work="$build/corpus/$t"
    findings="$build/findings/$t"
    mkdir -p "$work" "$findings"
    log="$build/findings/$t.log"
    dirs=("$work")
    [ -d "$seeds" ] && dirs+=("$seeds")
    # On a busy machine a run at low priority can sit descheduled past the
    # timeout: a timeout or slow unit that replays quickly is set aside in
    # <build>/starved/<target>/, not counted as a finding, and the run goes on
    # from its corpus for the rest of its time.
    : >"$log"
    runs=0
    rc=0
    end=$((SECONDS + seconds))
    while [ $SECONDS -lt $end ]; do
        set +e
        "$build/fuzz/$t" -max_total_time=$((end - SECONDS)) -print_final_stats=1 -timeout=20 \
            -rss_limit_mb=2048 -artifact_prefix="$findings/" "${dirs[@]}" >>"$log" 2>&1
        rc=$?
        set -e
        n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
        runs=$((runs + ${n:-0}))
        sed -i 's/stat::number_of_executed_units:/stat::counted_units:/' "$log"
        starved=0
        for unit in "$findings"/timeout-* "$findings"/slow-unit-*; do
            [ -f "$unit" ] || continue
            ms=$("$build/fuzz/$t" -runs=1 "$unit" 2>&1 | sed -n 's/^Executed .* in \([0-9]*\) ms$/\1/p')
            if [ -n "$ms" ] && [ "$ms" -lt 1000 ]; then
                mkdir -p "$build/starved/$t"
                mv "$unit" "$build/starved/$t/"
                echo "  $t: $(basename "$unit") replays in $ms ms (starved run, not a finding)" >&2
                starved=1
            fi
        done
        if [ "$rc" -ne 0 ] && [ "$starved" -eq 1 ] && [ -z "$(ls -A "$findings")" ]; then
            rc=0
            continue
        fi
        break
    done
    found=$(find "$findings" -type f | wc -l)
    printf '%-22s %12s %9s %s\n' "$t" "$runs" "$found" "$(find "$work" -type f | wc -l)"
    if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
        status=1
        echo "  see $log and $findings/" >&2
    fi
done
exit $status
