#!/usr/bin/env bash
# Renders the game's test scenes headless under a virtual display and writes them as PNGs
# into build/screenshots: the primitives board, the run view, the run at three hazes, the
# road views (the item catalogue, the obstacles and power-ups, and a run, upright and wide), the
# street during a run at two distances and its showcase sets.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

setup_all
configure_build release Release
compile_build release

OUT="$ROOT/build/screenshots"
mkdir -p "$OUT"
GAME="$ROOT/build/release/solvane"
run() {
    if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s '-screen 0 1280x720x24' "$@"; fi
}
# The window's edge smoothing, which headless renders leave out unless asked.
run "$GAME" --scene art --frames 3 --samples 4 --screenshot "$OUT/art.png"
run "$GAME" --scene models --frames 3 --samples 4 --screenshot "$OUT/models.png"
run "$GAME" --scene run --advance 597 --frames 3 --seed 7 --samples 4 --screenshot "$OUT/run.png"
# The street during a run at two distances and its showcase sets, landscape and portrait.
for size in 1280x720 1080x2340; do
    run "$GAME" --scene street --advance 300 --frames 3 --samples 4 --size "$size" --screenshot "$OUT/street-near-$size.png"
    run "$GAME" --scene street --advance 2400 --frames 3 --samples 4 --size "$size" --screenshot "$OUT/street-far-$size.png"
    for set in showcase lineup podium; do
        run "$GAME" --scene "$set" --frames 90 --seed 2 --samples 4 --size "$size" --screenshot "$OUT/$set-$size.png"
    done
done
run "$GAME" --scene run --advance 597 --frames 3 --seed 7 --debug --hitboxes --screenshot "$OUT/run-debug.png"
run "$GAME" --scene haze --advance 597 --frames 3 --seed 7 --screenshot "$OUT/haze.png"
# The road views' boards, at a phone held upright and on its side.
for size in 1080x2340 1280x720; do
    run "$GAME" --scene items --size "$size" --frames 3 --samples 4 --screenshot "$OUT/items-$size.png"
    run "$GAME" --scene obstacles --size "$size" --frames 3 --samples 4 --screenshot "$OUT/obstacles-$size.png"
    run "$GAME" --scene run --size "$size" --advance 597 --frames 3 --seed 7 --samples 4 --screenshot "$OUT/run-$size.png"
done
# The interface: the kit, the run HUD and the home screen on a tall phone with a notch at the top,
# the desktop window, and a wide phone on its side with the notch at the left.
for shape in 1080x2340:0,90,0,40 1280x720:0,0,0,0 2400x1080:90,0,0,0; do
    size="${shape%%:*}"
    notch="${shape#*:}"
    for scene in kit kit_focus hud home_notice home_timebreaker; do
        run "$GAME" --scene "$scene" --frames 3 --samples 4 --size "$size" --safe-area "$notch" \
            --screenshot "$OUT/$scene-$size.png"
    done
done
# The run-end and mission screens, each in its states (the record 0.3 s into its count-up).
for size in 1080x2340 1280x720; do
    run "$GAME" --scene pause --frames 3 --size "$size" --screenshot "$OUT/pause-$size.png"
    for variant in normal practice rewind; do
        run "$GAME" --scene second_chance --variant "$variant" --frames 3 --size "$size" \
            --screenshot "$OUT/second_chance-$variant-$size.png"
    done
    run "$GAME" --scene results --variant record --frames 18 --size "$size" --screenshot "$OUT/results-record-$size.png"
    for variant in hazy ended unsaved leave practice guest member; do
        run "$GAME" --scene results --variant "$variant" --frames 3 --size "$size" \
            --screenshot "$OUT/results-$variant-$size.png"
    done
    for variant in question right wrong completed; do
        run "$GAME" --scene quiz --variant "$variant" --frames 3 --size "$size" --screenshot "$OUT/quiz-$variant-$size.png"
    done
    for variant in fresh accepted completed; do
        run "$GAME" --scene choice --variant "$variant" --frames 3 --size "$size" --screenshot "$OUT/choice-$variant-$size.png"
    done
done
# The leaderboard, account, hero, shop and settings screens, each state a scene variant.
for size in 1080x2340 1280x720; do
    for scene in leaderboard:rows leaderboard:loading leaderboard:unavailable leaderboard:empty \
        account:sign_in account:registration account:signed_in account:not_configured \
        heroes_screen:owned heroes_screen:guardian heroes_screen:timebreaker shop:first shop:last \
        sales:veska gear:350 settings:home audio:levels credits:music; do
        run "$GAME" --scene "${scene%%:*}" --variant "${scene##*:}" --frames 3 --size "$size" \
            --screenshot "$OUT/${scene%%:*}-${scene##*:}-$size.png"
    done
done
ls -1 "$OUT"/*.png
