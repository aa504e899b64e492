#!/usr/bin/env bash
# Sets up everything on Debian 12, builds Release and starts the game (offline, built-in defaults).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

setup_all
configure_build release Release
compile_build release

if [ -x "$ROOT/build/release/solvane" ]; then
    exec "$ROOT/build/release/solvane" "$@"
fi
step "no game window in this build yet: three autopilot runs of the headless simulator"
exec "$ROOT/build/release/solvane-sim" --seed "$(( $(date +%s) % 100000 ))" --count 3 --bot auto
