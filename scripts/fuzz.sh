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
    set +e
    "$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
        -rss_limit_mb=2048 -artifact_prefix="$findings/" "${dirs[@]}" >"$log" 2>&1
    rc=$?
    set -e
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    found=$(find "$findings" -type f | wc -l)
    printf '%-22s %12s %9s %s\n' "$t" "${runs:-?}" "$found" "$(find "$work" -type f | wc -l)"
    if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
        status=1
        echo "  see $log and $findings/" >&2
    fi
done
exit $status
