// The game's sound: the sound card with its mixer and the sound director, driven each frame
// by what the shown scene reports (runs begun, run events, haze). Without a sound card the
// game runs silent and says why once.
#pragma once

#include <string>

#include "platform/audio/audio_output.h"
#include "presentation/game/game_scene.h"
#include "presentation/sound/tovrin_sound.h"

namespace solvane {

class GameAudio {
public:
    // `audio_folder` holds "music/…" and "sfx/…"; missing files sound as generated tones.
    explicit GameAudio(const std::string& audio_folder);

    void frame(GameScene& game, double dt);
    void suspended() { sound_.app_suspended(); }
    void resumed() { sound_.app_resumed(); }

private:
    AudioOutput output_;
    TovrinSound sound_;
    int runs_seen_ = 0;
    bool was_running_ = false;
};

// The folder of the generated music and cues beside the game, or empty.
std::string game_audio_folder();

}  // namespace solvane
