/*
 * Chooses the music and cues for the current scene and eases their loudness over time. Scene and
 * haze calls mostly record what is wanted and start tracks; update then moves the mixes, the duck
 * and the haze towards it and writes volumes and filter settings to the mixer. game_sound works
 * apart from that: it maps an event to a cue, picks a player by the cue's kind and plays it at
 * once. The constructor loads the clips in the order of SFX, and game_sound relies on that order.
 * While suspended_ is set, update, game_sound and the starting of music do nothing.
 */
#include "presentation/sound/tovrin_sound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "domain/maths.h"
#include "presentation/sound/sound_cues.h"

namespace solvane {

namespace {
constexpr std::int64_t PICKUP_SPACING_MS = 76;
constexpr double PICKUP_PITCH_LOW = 0.975;
constexpr double PICKUP_PITCH_HIGH = 1.045;
// In decibels of attenuation: a pause's 7 dB is reached in about 0.17 s and released in 0.28 s.
constexpr double DUCK_RISE_DB_PER_SECOND = 42.0;
constexpr double DUCK_FALL_DB_PER_SECOND = 25.0;
// Haze runs from 0 to 1, so full haze builds in about 0.38 s and clears in about 0.61 s.
constexpr double HAZE_RISE_PER_SECOND = 2.6;
constexpr double HAZE_FALL_PER_SECOND = 1.65;
constexpr double HAZE_ATTENUATION_DB = 5.5;
constexpr double FILTER_THRESHOLD = 0.006;
constexpr double STRONG_IMPAIRMENT = 0.62;
constexpr double CLEAR_CUTOFF_HZ = 20000.0;
constexpr double HALF_HAZE_CUTOFF_HZ = 1800.0;
constexpr double FULL_HAZE_CUTOFF_HZ = 650.0;

// rise and fall are the largest steps for this call, already multiplied by the time passed. The
// result stops at the target: 0.9 towards 1.0 with a step of 0.2 gives 1.0.
double move_toward(double value, double target, double rise, double fall) {
    return value < target ? std::min(target, value + rise) : std::max(target, value - fall);
}

// The floor keeps log10 away from zero: level 1 gives 0 dB, 0.5 about -6 dB and 0 about -72 dB,
// close to INAUDIBLE.
double db_from_level(double level) { return 20.0 * std::log10(std::max(level, TovrinSound::LEVEL_FLOOR)); }

// Decibels taken off the gameplay music only; the menu track is faded with no attenuation.
double duck_target(TovrinSound::Scene scene) {
    switch (scene) {
        case TovrinSound::Scene::PAUSE: return 7.0;
        case TovrinSound::Scene::REWIND: return 12.0;
        case TovrinSound::Scene::RESULTS: return 11.0;
        default: return 0.0;
    }
}

bool gameplay_wanted(TovrinSound::Scene scene) {
    return scene == TovrinSound::Scene::RUN || scene == TovrinSound::Scene::PAUSE ||
           scene == TovrinSound::Scene::REWIND;
}

std::int64_t steady_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void print_line(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
}  // namespace

TovrinSound::TovrinSound(Mixer& mixer, std::string audio_folder, SoundHost host)
    : mixer_(mixer), folder_(std::move(audio_folder)), host_(std::move(host)) {
    if (!host_.monotonic_ms) host_.monotonic_ms = steady_ms;
    if (!host_.trace) host_.trace = print_line;
    // Paths are made by plain concatenation, so the slash must be there before the first load; an
    // empty folder leaves them relative.
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';

    // update_filter drives effect 0, so only a low-pass in that place is accepted. Otherwise
    // filter_bus_ stays empty and haze only lowers the music's volume.
    if (const auto music = mixer_.find_bus("Music");
        music && mixer_.effect_count(*music) > 0 && mixer_.effect_kind(*music, 0) == EffectKind::LOW_PASS) {
        filter_bus_ = music;
    }

    // A mixer holds MAX_PLAYERS players, far more than these eight.
    const auto player = [this](const char* name, const char* bus) { return mixer_.create_player(name, bus).value_or(0); };
    menu_music_.player = player("MenuMusic", "Music");
    gameplay_music_.player = player("GameplayMusic", "Music");
    interface_ = player("Interface", "UI");
    movement_ = player("Movement", "GameplaySFX");
    priority_effect_ = player("PriorityEffect", "Effects");
    jingle_ = player("Jingle", "Effects");
    for (int i = 0; i < MAX_VOICES; ++i) pickups_[i] = player(("Pickup" + std::to_string(i)).c_str(), "GameplaySFX");

    load_music(menu_music_, "music/menu.ogg");
    load_music(gameplay_music_, "music/gameplay.ogg");
    for (const SfxCue& cue : SFX) cue_clips_.push_back(load_cue(cue.id));
}

// A file that is absent or fails to load leaves has_file false, and start_track then passes the
// track over.
void TovrinSound::load_music(Track& track, const char* file) {
    const std::string path = folder_ + file;
    if (sound_file_exists(path)) {
        std::string error;
        track.has_file = mixer_.load_stream(track.player, path, error);
        if (!track.has_file) trace(error, " (music stays silent)");
    }
    mixer_.set_loop(track.player, true);
    mixer_.set_player_volume_db(track.player, static_cast<float>(INAUDIBLE));
}

ClipId TovrinSound::load_cue(std::string_view cue) {
    if (!always_generated(cue)) {
        const std::string path = folder_ + "sfx/" + std::string(cue) + ".ogg";
        if (sound_file_exists(path)) {
            std::string error;
            if (std::optional<AudioClip> clip = decode_vorbis_file(path, error)) return mixer_.add_clip(std::move(*clip));
            trace(error, " (its tone plays instead)");
        }
    }
    const FallbackTone* tone = fallback_tone(cue);
    return mixer_.add_clip(AudioClip::from_pcm8(make_tone(tone->notes_hz, tone->seconds_per_note, tone->gain),
                                                TONE_SAMPLE_RATE));
}

// enabled_ is set first because set_bus_level reads it to decide on muting. Switching the sound
// off mutes the music bus but does not stop the tracks, while cues are stopped outright.
void TovrinSound::configure(const Preferences& prefs) {
    enabled_ = prefs.on("sound");
    reduced_ = prefs.on(Preferences::REDUCED_AUDIO);
    set_bus_level("Music", prefs.level("music_volume"));
    set_bus_level("GameplaySFX", prefs.level("gameplay_volume"));
    set_bus_level("UI", prefs.level("ui_volume"));
    if (!enabled_) stop_cues(true);
    if (reduced_) reset_impairment();
    ensure_music();
}

void TovrinSound::set_bus_level(const char* name, double level) {
    const std::optional<BusId> bus = mixer_.find_bus(name);
    if (!bus) return;
    // Level 0 has to mute, since the floor in db_from_level would otherwise leave the bus at about
    // -72 dB.
    mixer_.set_bus_mute(*bus, !enabled_ || level <= 0.0);
    mixer_.set_bus_volume_db(*bus, static_cast<float>(db_from_level(level)));
}

void TovrinSound::set_scene(Scene scene) {
    // The music is checked even when the scene stays the same: start_run may stop the gameplay
    // track while the scene is already RUN, and this path starts it again.
    if (scene == scene_) {
        ensure_music();
        return;
    }
    scene_ = scene;
    if (scene == Scene::MENU || scene == Scene::RESULTS) reset_impairment();
    if (scene == Scene::MENU) stop_cues(false);  // the click that led here plays out
    ensure_music();
    trace("scene=", scene_name(scene));
}

// The gameplay track must be stopped before set_scene, because start_track leaves a playing track
// alone. Clearing run_mix_ and duck_ lets the music fade in from silence without a duck left over
// from the last run.
void TovrinSound::start_run() {
    stop_cues(false);
    reset_impairment();
    result_played_ = false;
    last_pickup_ms_ = -1000;
    mixer_.stop(gameplay_music_.player);  // each run's music starts from its beginning
    run_mix_ = 0.0;
    duck_ = 0.0;
    set_scene(Scene::RUN);
}

// May be called more than once for a run. With saved false only the scene changes; the first call
// with saved true plays the cue, and result_played_ blocks repeats until start_run.
void TovrinSound::show_results(bool new_record, bool saved) {
    set_scene(Scene::RESULTS);
    if (saved && !result_played_) {
        result_played_ = true;
        game_sound(new_record ? "record" : "game_over");
    }
}

// RESULTS starts no track; the gameplay music already playing fades out in update.
void TovrinSound::ensure_music() {
    if (suspended_) return;
    if (scene_ == Scene::MENU) start_track(menu_music_);
    if (gameplay_wanted(scene_)) start_track(gameplay_music_);
}

void TovrinSound::start_track(Track& track) {
    if (!track.has_file || mixer_.is_playing(track.player)) return;
    // The track starts silent, and the next update sets its real volume from the mix, so no old
    // level is heard first.
    mixer_.set_player_volume_db(track.player, static_cast<float>(INAUDIBLE));
    mixer_.play(track.player);
    trace("track=", mixer_.player_name(track.player));
}

void TovrinSound::update(double dt) {
    if (suspended_) return;
    // A full fade takes CROSSFADE_SECONDS: a dt of 0.056 s moves each mix by 0.1.
    const double step = std::max(0.0, dt) / CROSSFADE_SECONDS;
    menu_mix_ = move_toward(menu_mix_, scene_ == Scene::MENU ? 1.0 : 0.0, step, step);
    const bool run_fades_out = scene_ == Scene::MENU || scene_ == Scene::RESULTS;
    run_mix_ = move_toward(run_mix_, run_fades_out ? 0.0 : 1.0, step, step);
    duck_ = move_toward(duck_, duck_target(scene_), DUCK_RISE_DB_PER_SECOND * dt, DUCK_FALL_DB_PER_SECOND * dt);
    haze_ = move_toward(haze_, haze_target_, HAZE_RISE_PER_SECOND * dt, HAZE_FALL_PER_SECOND * dt);
    update_filter();
    fade_track(menu_music_, menu_mix_, 0.0, scene_ == Scene::MENU);
    // Duck and haze add up in decibels: paused at full haze, the music is 7 + 5.5 = 12.5 dB down.
    fade_track(gameplay_music_, run_mix_, duck_ + HAZE_ATTENUATION_DB * haze_, gameplay_wanted(scene_));
}

void TovrinSound::fade_track(Track& track, double mix, double attenuation_db, bool wanted) {
    if (!mixer_.is_playing(track.player)) return;
    // A wanted track is kept even at mix 0, so an update with no time passed does not stop a track
    // that has just started.
    if (mix <= 0.0 && !wanted) {
        mixer_.stop(track.player);
        return;
    }
    // Equal-power fade: the two tracks' loudness sums to a constant through a cross-fade.
    const double volume = db_from_level(std::sin(mix * PI / 2.0)) - attenuation_db;
    mixer_.set_player_volume_db(track.player, static_cast<float>(volume));
}

// Sets only the target, which update eases towards. A value that is not finite counts as clear,
// because std::clamp would let NaN through.
void TovrinSound::set_impairment(double haze) {
    const bool muffling_off = reduced_ || scene_ == Scene::MENU || scene_ == Scene::REWIND || scene_ == Scene::RESULTS;
    haze_target_ = muffling_off || !std::isfinite(haze) ? 0.0 : std::clamp(haze, 0.0, 1.0);
}

// Clears the haze at once instead of easing it. The target goes too, or the next update would
// bring the haze back.
void TovrinSound::reset_impairment() {
    haze_ = 0.0;
    haze_target_ = 0.0;
    update_filter();
}

double TovrinSound::cutoff_for_haze(double haze) {
    const double h = std::clamp(haze, 0.0, 1.0);
    // Interpolating logarithms changes the pitch of the cutoff evenly: haze 0.25 gives 6000 Hz,
    // the geometric mean of 20000 and 1800, where a linear blend would give 10900 Hz.
    const auto log_between = [](double from, double to, double f) {
        return std::exp(std::log(from) + (std::log(to) - std::log(from)) * f);
    };
    return h <= 0.5 ? log_between(CLEAR_CUTOFF_HZ, HALF_HAZE_CUTOFF_HZ, h / 0.5)
                    : log_between(HALF_HAZE_CUTOFF_HZ, FULL_HAZE_CUTOFF_HZ, (h - 0.5) / 0.5);
}

void TovrinSound::update_filter() {
    const bool active = haze_ > FILTER_THRESHOLD;
    if (filter_bus_) {
        // The cutoff is written before the effect is switched on, so it does not come in with an
        // old value.
        mixer_.set_effect_cutoff(*filter_bus_, 0, static_cast<float>(cutoff_for_haze(haze_)));
        if (active != filter_on_) mixer_.set_effect_enabled(*filter_bus_, 0, active);
    }
    filter_on_ = active;
    // The band serves the trace alone: 0 is clear, 1 is above the threshold and 2 starts at 0.62.
    // Only a change of band is traced.
    const int band = haze_ >= STRONG_IMPAIRMENT ? 2 : active ? 1 : 0;
    if (band != impairment_band_) {
        impairment_band_ = band;
        trace("impairment=", band);
    }
}

// Unknown events are ignored. Apart from pickups, each kind has one player, so a crash takes over
// from a hazard still sounding.
void TovrinSound::game_sound(std::string_view event, bool allowed) {
    const SfxCue* cue = cue_for_event(event);
    if (!enabled_ || !allowed || suspended_ || !cue) return;
    PlayerId player = interface_;
    double pitch = 1.0;
    switch (cue->kind) {
        case CueKind::UI: player = interface_; break;
        case CueKind::MOVEMENT: player = movement_; break;
        case CueKind::EFFECT: player = priority_effect_; break;
        case CueKind::JINGLE: player = jingle_; break;
        case CueKind::PICKUP: {
            const bool stopwatch = cue->id == "stopwatch";
            const std::int64_t now = host_.monotonic_ms();
            // A burst of bottles would be a buzz: one cue per 76 ms, but never drop a stopwatch.
            if (!stopwatch && now - last_pickup_ms_ < PICKUP_SPACING_MS) return;
            // Only cues that play move this time. After a pickup at 1000 ms, one at 1050 is
            // dropped and one at 1080 plays; a stopwatch counts too, so it can hold back the
            // bottle after it.
            last_pickup_ms_ = now;
            player = pickups_[pickup_index_];
            pickup_index_ = (pickup_index_ + 1) % MAX_VOICES;
            pitch = stopwatch ? 1.0 : std::uniform_real_distribution<double>(PICKUP_PITCH_LOW, PICKUP_PITCH_HIGH)(pitch_random_);
            break;
        }
    }
    // The cue's distance from the start of SFX is its clip's index. Pitch and volume are set on
    // every play because players are reused, and a stopwatch would otherwise keep an earlier
    // pickup's random pitch.
    mixer_.load_clip(player, cue_clips_[static_cast<std::size_t>(cue - SFX.data())]);
    mixer_.set_pitch(player, static_cast<float>(pitch));
    mixer_.set_player_volume_db(player, static_cast<float>(cue->volume_db));
    mixer_.play(player);
    if (cue->id != "button" && cue->id != "navigate") trace("cue=", cue->id);
}

void TovrinSound::stop_cues(bool stop_ui) {
    for (const PlayerId player : cue_players(stop_ui)) mixer_.stop(player);
}

std::vector<PlayerId> TovrinSound::cue_players(bool with_ui) const {
    // The pickup players are listed one by one, so a change to MAX_VOICES needs a change here.
    std::vector<PlayerId> players = {movement_, priority_effect_, jingle_, pickups_[0], pickups_[1]};
    if (with_ui) players.push_back(interface_);
    return players;
}

// The music is paused to keep its place, while cues are stopped and do not come back. set_scene
// still records scene changes in the meantime.
void TovrinSound::app_suspended() {
    if (!host_.mobile || suspended_) return;
    suspended_ = true;
    mixer_.set_paused(menu_music_.player, true);
    mixer_.set_paused(gameplay_music_.player, true);
    stop_cues(true);
    trace("suspended");
}

void TovrinSound::app_resumed() {
    if (!host_.mobile || !suspended_) return;
    // Cleared before ensure_music, which does nothing while suspended; that call then starts the
    // track of a scene chosen in the background.
    suspended_ = false;
    mixer_.set_paused(menu_music_.player, false);
    mixer_.set_paused(gameplay_music_.player, false);
    ensure_music();
    trace("resumed");
}

const char* TovrinSound::scene_name(Scene scene) {
    switch (scene) {
        case Scene::MENU: return "MENU";
        case Scene::RUN: return "RUN";
        case Scene::PAUSE: return "PAUSE";
        case Scene::REWIND: return "REWIND";
        case Scene::RESULTS: return "RESULTS";
    }
    return "MENU";
}

}  // namespace solvane
