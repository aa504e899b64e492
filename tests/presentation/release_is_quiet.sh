#!/usr/bin/env bash
# A release game plays the same script as the debug one, whose waits need the traced lines, yet
# prints none of them; the debug game prints them all.
# usage: release_is_quiet.sh RELEASE_GAME DEBUG_GAME
set -euo pipefail
release="$1" debug="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/play.txt" <<'SCRIPT'
0 wait-for BOOT 5000
100 press play
200 wait-for RUN 5000
600 key Left
700 key Escape
800 wait-for PAUSE 5000
900 quit
SCRIPT
play() {
    ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 "$1" --script "$work/play.txt" --fixed-frame --size 160x120 \
        --data-dir "$work/data-$2" >"$work/$2.out" 2>"$work/$2.err" ||
        { echo "the $2 game failed:"; cat "$work/$2.err"; exit 1; }
}
play "$release" release
play "$debug" debug
for line in BOOT "RUN " "INPUT LEFT" "PAUSE "; do
    grep -q "^TOVRIN_RUN $line" "$work/debug.out" || { echo "the debug game did not print \"TOVRIN_RUN $line\""; exit 1; }
done
if grep -q "TOVRIN_RUN" "$work/release.out" "$work/release.err"; then
    echo "the release game printed diagnostic lines:"
    grep -h "TOVRIN_RUN" "$work/release.out" "$work/release.err"
    exit 1
fi
echo "the release game printed no diagnostic line; the debug game printed $(grep -c '^TOVRIN_RUN' "$work/debug.out")"
