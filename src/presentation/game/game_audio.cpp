/*
 * Turns what the shown scene reports into calls on the sound director once a frame. The run count,
 * the event names and the running state are read first, and the update with the frame's time comes
 * last.
 */
#include "presentation/game/game_audio.h"

#include <cstdio>

#include "platform/window/asset_paths.h"

namespace solvane {

GameAudio::GameAudio(const std::string& audio_folder) : sound_(output_.mixer(), audio_folder) {
    if (!output_.has_device()) std::fprintf(stderr, "no sound: %s\n", output_.error().c_str());
    sound_.configure(nlohmann::ordered_json::object());  // the player's levels once a profile is shown
    sound_.set_scene(TovrinSound::Scene::MENU);
}

void GameAudio::frame(GameScene& game, double dt) {
    if (game.runs_started != runs_seen_) {
        runs_seen_ = game.runs_started;
        sound_.start_run();
    }
    for (const std::string& event : game.sound_events) sound_.game_sound(event);
    // Emptied once played, so no event sounds again next frame.
    game.sound_events.clear();
    const bool running = game.in_run();
    // The results call comes only in the frame where a run has just ended, because was_running_
    // still holds the last frame's state.
    if (running) sound_.set_impairment(game.haze());
    else if (was_running_) sound_.show_results(false, true);
    was_running_ = running;
    sound_.update(dt);
}

std::string game_audio_folder() {
    const std::string credits = asset_path("audio/credits.txt");
    const auto slash = credits.rfind('/');
    // Keeps the trailing slash: "x/audio/credits.txt" gives "x/audio/".
    return slash == std::string::npos ? std::string() : credits.substr(0, slash + 1);
}

}  // namespace solvane
