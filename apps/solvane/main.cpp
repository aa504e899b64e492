// The game: a window that plays runs; with --frames or --bench-frames it renders headless.
#include <string>
#include <vector>

#include "autopilot.h"
#include "presentation/game/game_app.h"

int main(int argc, char** argv) {
    const solvane::Autopilot autopilot;
    // The pilot holds its own copy: in a browser the game runs on after main has returned.
    return solvane::run_game(std::vector<std::string>(argv + 1, argv + argc),
                             [autopilot](const solvane::TovrinRunner& runner) { return autopilot.decide(runner); });
}
