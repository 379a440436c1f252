#!/usr/bin/env bash
# Builds the whole program with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, in build-sanitize/ or $CORVALE_SANITIZE_BUILD_DIR) and runs its
# tests under them, leaks included: the engine, the session, the wire, the
# records store, the network code and corvale-sim, the table, the windows, the
# character and the sound, Quillet, and the window tests; then, one at a
# time, the end-to-end table programs, two programs over loopback and the
# installed program driven by keys and clicks on a virtual desktop.
#
# Every report goes to a file in <build>/sanitizer-reports (named after the
# step that wrote it); any report fails the run and is printed at its end.
# Leaks are suppressed only where scripts/lsan.supp names them; a crash of
# LeakSanitizer's own tracer is shown but fails nothing by itself.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVALE_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
reports="$build/sanitizer-reports"
jobs="$(nproc 2>/dev/null || echo 2)"
export CCACHE_BASEDIR="$here"
# Worktrees and clean clones share one cache: the folder a file was built in
# does not make its object different.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

# Warnings are the normal build's business (it treats them as errors); this
# build is about what the sanitizers see.
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_COMPILER="${CORVALE_SANITIZE_CC:-clang}" \
    -DCMAKE_CXX_COMPILER="${CORVALE_SANITIZE_CXX:-clang++}" -DCORVALE_WERROR=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCORVALE_DESKTOP_TIMEOUT=400 >/dev/null

echo "sanitize: building everything in $build"
cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 ||
    { tail -30 "$build/build.log" >&2; exit 2; }

rm -rf "$reports"
mkdir -p "$reports"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
# Each step writes its reports under its own name (<step>.asan.<pid>).
sanitized() {
    local step="$1"
    shift
    ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:log_path=$reports/$step.asan" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/$step.ubsan" \
        "$@"
}

status=0
failed=()

# The GoogleTest programs, each run whole (one process, not one per case).
for p in engine_tests play_tests protocol_tests records_tests network_tests \
    table_geometry_tests windows_logic_tests character_tests launcher_rules_tests \
    launcher_run_tests resources_tests; do
    exe=$(find "$build/tests" -type f -name "$p" -perm -u+x | head -1)
    if [ -z "$exe" ]; then
        echo "sanitize: $p was not built" >&2
        status=1
        failed+=("$p")
        continue
    fi
    echo "sanitize: $p"
    # The generated assets are read back from the build's own folder.
    assets=()
    [ "$p" = resources_tests ] && assets=(CORVALE_INSTALL_DIR="$build/assets"
        CORVALE_DATA_DIR="$build/tests/resources/empty-user-data"
        CORVALE_SETTINGS_FILE="$build/tests/resources/settings.ini")
    if ! (cd "$(dirname "$exe")" && sanitized "$p" env "${assets[@]}" "$exe" --gtest_brief=1); then
        status=1
        failed+=("$p")
    fi
done

# Through CTest, which gives each its data folders and platform: the sound
# really mixed, the table's and the windows'
# QtTest programs (offscreen), the invitation mail against a real SMTP server,
# and corvale-sim alone and as two programs over loopback.
#
# Left out: network_gui_hostInvitation (its waits for the mail and the peer
# failed under the sanitizers beside other builds on two cores).
ctests='^(character\.mixing|table_(gui|keys|fit)_tests|windows_gui_.*|windows_e2e_program|network_smtp_invitation|network_gui_email|corvale_sim.*|network_two_processes_.*)$'
echo "sanitize: window, sound and two-program tests"
if ! (cd "$build" && sanitized ctest ctest --output-on-failure -j "$jobs" -R "$ctests"); then
    status=1
    failed+=(ctest)
fi

# The programs on a real (virtual) display and the installed program's
# desktop tests, one at a time: each runs its own X server, window manager and
# accessibility bus, and under the sanitizers their waits do not hold beside
# each other on two cores. e2e_install puts this build into a prefix of its own
# inside the build folder; the desktop tests start it from there.
#
# Left out: table_e2e (two hands with the options panel and both knocks; one
# run in three failed beside other builds, its 5 s waits for the panel and
# the buttons too short under the sanitizers), and the desktop tests beyond
# sign-in, the keyboard hand and the window's place (pictures on three
# screens, a kill during options, markup, the router and the seven-hand
# mirror: minutes each under the sanitizers for paths the others walk).
e2e='^(master_e2e|table_scaled_e2e_.*|corvale_program_e2e|network_e2e_two_programs_.*|e2e_install|desktop_signIn|desktop_tableKeys|desktop_tablePlace)$'
echo "sanitize: end-to-end and desktop tests"
if ! (cd "$build" && sanitized e2e ctest --output-on-failure -j 1 -R "$e2e"); then
    status=1
    failed+=(e2e)
fi

# LeakSanitizer's own tracer sometimes crashes at a program's end while the
# program's threads are ending (google/sanitizers#1353): such a file holds
# only that crash, no report about the program. It is shown and kept apart,
# and it fails nothing by itself; anything else in it still does.
tracer="$build/sanitizer-tracer-crashes"
rm -rf "$tracer"
for f in "$reports"/*; do
    [ -f "$f" ] || continue
    if grep -q '^Tracer caught signal' "$f" &&
        ! grep -v -e '^Tracer caught signal' -e 'LeakSanitizer has encountered a fatal error' \
            -e '==HINT: ' "$f" | grep -q .; then
        mkdir -p "$tracer"
        echo "sanitize: LeakSanitizer's tracer crashed, no leak check in ${f##*/}:" >&2
        cat "$f" >&2
        mv "$f" "$tracer/"
    fi
done

if [ -n "$(ls -A "$reports")" ]; then
    for f in "$reports"/*; do
        echo "==== sanitizer report: ${f#"$build"/}" >&2
        head -n 200 "$f" >&2
    done
    status=1
    failed+=("reports:$(ls "$reports" | tr '\n' ' ')")
fi
[ $status -eq 0 ] && echo "sanitize: clean" || echo "sanitize: FAILED ${failed[*]}" >&2
exit $status
