// The sound director: two looping music tracks that cross-fade by scene, cues for
// interface and run events (each with a generated tone when its file is missing), the
// player's bus levels, and the muffling of the gameplay music while vision is hazy.
// All calls come from the main thread; the mixer does the audio work on its own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "infrastructure/local_profile/preferences.h"
#include "platform/audio/mixer.h"

namespace solvane {

// What the director needs from its surroundings; tests replace the clock and the trace.
struct SoundHost {
    std::function<std::int64_t()> monotonic_ms;      // default: the steady clock
    std::function<void(const std::string&)> trace;   // whole lines; default: the console, debug builds only
    bool mobile = false;                              // backgrounding suspends sound only on phones
};

class TovrinSound {
public:
    enum class Scene { MENU, RUN, PAUSE, REWIND, RESULTS };

    static constexpr double INAUDIBLE = -72.0;
    static constexpr double CROSSFADE_SECONDS = 0.56;
    static constexpr int MAX_VOICES = 2;
    static constexpr double LEVEL_FLOOR = 0.00025;

    TovrinSound(Mixer& mixer, std::string audio_folder, SoundHost host = {});

    void configure(const Preferences& prefs);
    void set_scene(Scene scene);
    void start_run();
    void show_results(bool new_record, bool saved);
    void set_impairment(double haze);
    void game_sound(std::string_view event, bool allowed = true);
    void stop_cues(bool stop_ui = true);
    void update(double dt);
    // The app went to the background or lost focus / came back.
    void app_suspended();
    void app_resumed();

    Scene scene() const { return scene_; }
    double menu_mix() const { return menu_mix_; }
    double run_mix() const { return run_mix_; }
    double duck() const { return duck_; }
    double haze() const { return haze_; }
    bool suspended() const { return suspended_; }

    static const char* scene_name(Scene scene);
    // Falls log-linearly from 20 kHz (clear) through 1.8 kHz (half haze) to 650 Hz (full haze).
    static double cutoff_for_haze(double haze);

private:
    struct Track {
        PlayerId player = 0;
        bool has_file = false;
    };

    void load_music(Track& track, const char* file);
    ClipId load_cue(std::string_view cue);
    void set_bus_level(const char* bus, double level);
    void ensure_music();
    void start_track(Track& track);
    void fade_track(Track& track, double mix, double attenuation_db, bool wanted);
    void reset_impairment();
    void update_filter();
    std::vector<PlayerId> cue_players(bool with_ui) const;
    // Debug builds only; a release build does not even put the line together.
    template <typename... Parts>
    void trace(const Parts&... parts) const {
#ifndef NDEBUG
        std::string line = "SOLVANE_AUDIO ";
        (append(line, parts), ...);
        host_.trace(line);
#else
        ((void)parts, ...);
#endif
    }
    static void append(std::string& line, std::string_view part) { line += part; }
    static void append(std::string& line, int number) { line += std::to_string(number); }

    Mixer& mixer_;
    std::string folder_;
    SoundHost host_;
    std::mt19937 pitch_random_{0x50u};

    std::optional<BusId> filter_bus_;
    bool filter_on_ = false;
    int impairment_band_ = 0;

    Track menu_music_;
    Track gameplay_music_;
    PlayerId interface_ = 0;
    PlayerId movement_ = 0;
    PlayerId priority_effect_ = 0;
    PlayerId jingle_ = 0;
    PlayerId pickups_[MAX_VOICES] = {};
    std::vector<ClipId> cue_clips_;  // in the order of SFX

    Scene scene_ = Scene::MENU;
    bool enabled_ = true;
    bool reduced_ = false;
    bool suspended_ = false;
    double menu_mix_ = 0.0;
    double run_mix_ = 0.0;
    double duck_ = 0.0;
    double haze_ = 0.0;
    double haze_target_ = 0.0;
    int pickup_index_ = 0;
    std::int64_t last_pickup_ms_ = -1000;
    bool result_played_ = false;
};

}  // namespace solvane
