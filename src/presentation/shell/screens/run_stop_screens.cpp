/*
 * Each stop of the run sets its sound scene and then draws its panel; these screens keep no state
 * of their own between calls.
 */
#include "presentation/shell/screens/run_stop_screens.h"

#include "presentation/shell/line_format.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void PausedScreen::enter() {
    shell_.sound_scene(TovrinSound::Scene::PAUSE);
    // Reads the model unchecked, so this screen may be entered only while the session has a run. A
    // distance of 12.5 is traced as "PAUSE 12.50".
    shell_.trace(format_line("PAUSE %.2f", shell_.session().model()->distance));
    shell_.screens.paused();
}

void SecondChanceScreen::enter() {
    shell_.sound_scene(TovrinSound::Scene::PAUSE);
    shell_.screens.second(shell_.session());
}

void RewindScreen::enter() {
    shell_.sound_scene(TovrinSound::Scene::REWIND);
    shell_.hud.bottom_panel("", "Choose a new path",
                            "In the game you can rewind. In real life you can make a new choice and ask for help.");
}

}  // namespace solvane
