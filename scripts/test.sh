#!/usr/bin/env bash
# Sets up everything on Debian 12, builds Release (benchmarks) and the sanitizer test build,
# runs every test with ctest and each benchmark once in a short smoke mode.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

setup_all
configure_build release Release -DSOLVANE_BENCH=ON
compile_build release
configure_build test Debug -DSOLVANE_SANITIZE=ON -DSOLVANE_TESTS=ON \
    -DSOLVANE_RELEASE_SIM="$ROOT/build/release/solvane-sim" -DSOLVANE_RELEASE_GAME="$ROOT/build/release/solvane"
compile_build test

# Rendering tests need a display; start a virtual one when there is none.
# Xvfb picks a free display number itself, so that two test runs on one machine never share one.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    DISPLAY_FILE="$ROOT/build/xvfb.display"
    : >"$DISPLAY_FILE"
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$DISPLAY_FILE" >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
    for _ in $(seq 100); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
    [ -s "$DISPLAY_FILE" ] || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '[:space:]' <"$DISPLAY_FILE")"
fi

step "running tests"
# Here a test that needs the display, GL or the fonts fails without them instead of skipping.
export SOLVANE_REQUIRE_GL=1
ctest --test-dir "$ROOT/build/test" --output-on-failure -j "$JOBS" || fail "some tests failed (see above)"

step "benchmark smoke run"
for bench in "$ROOT"/build/release/bench_*; do
    [ -x "$bench" ] || continue
    "$bench" --benchmark_min_time=0.01 >"$ROOT/build/$(basename "$bench").log" 2>&1 || {
        cat "$ROOT/build/$(basename "$bench").log" >&2
        fail "benchmark $(basename "$bench") failed"
    }
    echo "ok $(basename "$bench")"
done

# The browser build, so that nothing that stops it from compiling for WebAssembly lands. The
# WebAssembly libraries come from a cache outside the clone when one for this exact recipe
# exists, and are built from Debian's sources otherwise (see scripts/web-deps.sh).
step "the web game"
bash "$ROOT/scripts/web.sh" || fail "the web game did not build"

# Then played in headless Chromium (it needs no display) against a throwaway backend on
# loopback. Debian's own python3, which has python3-websocket, whatever else is on PATH.
step "the web game in headless Chromium"
timeout 1500 /usr/bin/python3 "$ROOT/tests/web/browser_test.py" --server "$ROOT/build/release/solvane-server" \
    --web "$ROOT/build/web" --checks "$ROOT/build/web-wasm" --out "$ROOT/build/web-test" ||
    fail "the web game failed in headless Chromium (see above; screenshots and figures in build/web-test)"
