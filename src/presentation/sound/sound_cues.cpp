/*
 * Turns event names into cues and builds the tones that can stand in for sound files. An event
 * passes through the aliases to a row of SFX; that row's id finds its notes in FALLBACK_TONES, and
 * make_tone renders them as samples. The functions keep no state, so once static initialisation
 * has built the tables they can be called in any order. The ids tie the tables together: each id
 * in SFX needs a row in FALLBACK_TONES, because the sound director uses the tone it finds without
 * a null check.
 */
#include "presentation/sound/sound_cues.h"

#include <cmath>
#include <utility>

#include "domain/maths.h"

namespace solvane {

const std::vector<SfxCue> SFX = {
    {"button", CueKind::UI, -10.0},          {"navigate", CueKind::UI, -12.0},
    {"select", CueKind::UI, -6.0},           {"unlock", CueKind::JINGLE, -5.0},
    {"water", CueKind::PICKUP, -8.0},        {"food", CueKind::PICKUP, -12.0},
    {"powerup", CueKind::PICKUP, -8.0},      {"stopwatch", CueKind::PICKUP, -6.0},
    {"jump", CueKind::MOVEMENT, -10.0},      {"slide", CueKind::MOVEMENT, -10.0},
    {"crash", CueKind::EFFECT, -7.0},        {"hazard", CueKind::EFFECT, -9.0},
    {"rewind", CueKind::EFFECT, -6.0},       {"rewind_end", CueKind::EFFECT, -11.0},
    {"rocket_launch", CueKind::EFFECT, -8.0}, {"record", CueKind::JINGLE, -3.5},
    {"game_over", CueKind::JINGLE, -6.0},    {"mission", CueKind::JINGLE, -5.0},
};

const std::vector<FallbackTone> FALLBACK_TONES = {
    {"button", {396, 542}, 0.031, 0.31},
    {"navigate", {540}, 0.061, 0.25},
    {"select", {523, 698}, 0.054, 0.32},
    {"water", {660, 990, 1320}, 0.041, 0.48},
    {"food", {660, 880}, 0.046, 0.32},
    {"powerup", {530, 710, 950, 1250}, 0.062, 0.35},
    {"rocket_launch", {98, 135, 190, 300, 520, 810}, 0.072, 0.39},
    {"stopwatch", {880, 880, 1318}, 0.063, 0.37},
    {"jump", {240, 340}, 0.05, 0.3},
    {"slide", {196, 147}, 0.05, 0.29},
    {"crash", {176, 105, 64}, 0.073, 0.47},
    {"hazard", {351, 271, 186}, 0.083, 0.43},
    {"record", {392, 523, 659, 784, 1047}, 0.104, 0.51},
    {"game_over", {294, 248}, 0.108, 0.37},
    {"unlock", {392, 587, 784}, 0.108, 0.42},
    {"mission", {392, 494, 659, 784}, 0.108, 0.42},
    {"rewind", {817, 623, 415, 520, 740}, 0.1, 0.35},
    {"rewind_end", {555, 784}, 0.067, 0.33},
};

namespace {
const std::pair<std::string_view, std::string_view> ALIASES[] = {
    {"focus_lost", "hazard"},   {"substance", "hazard"}, {"substance_hit", "hazard"},
    {"healthy_food", "food"},   {"stopwatch_collected", "stopwatch"},
};
}  // namespace

const SfxCue* cue_for_event(std::string_view event) {
    // The loop runs on after a match, so an alias target must not be a left-hand name further
    // down, or it would be mapped again. For example "substance_hit" becomes "hazard", which then
    // finds its row in SFX.
    for (const auto& [from, to] : ALIASES) {
        if (from == event) event = to;
    }
    for (const SfxCue& cue : SFX) {
        if (cue.id == event) return &cue;
    }
    return nullptr;
}

const FallbackTone* fallback_tone(std::string_view cue) {
    for (const FallbackTone& tone : FALLBACK_TONES) {
        if (tone.id == cue) return &tone;
    }
    return nullptr;
}

bool always_generated(std::string_view cue) { return cue == "food" || cue == "powerup" || cue == "rocket_launch"; }

// For "button", 0.031 s at 16000 Hz is 496 samples a note, so its two notes give 992 bytes. A note
// too short for one sample gives an empty result.
std::vector<std::uint8_t> make_tone(const std::vector<double>& notes_hz, double seconds_per_note, double gain) {
    const long per_note = std::lround(seconds_per_note * TONE_SAMPLE_RATE);
    std::vector<std::uint8_t> bytes;
    if (per_note <= 0) return bytes;
    bytes.reserve(static_cast<std::size_t>(per_note) * notes_hz.size());
    for (long i = 0; i < per_note * static_cast<long>(notes_hz.size()); ++i) {
        const double t = static_cast<double>(i % per_note) / TONE_SAMPLE_RATE;
        const double f = notes_hz[static_cast<std::size_t>(i / per_note)];
        // A 9-ms linear attack, then a curved decay to silence at the note's end.
        const double envelope = std::min(110.0 * t, 1.0) * std::pow(std::max(0.0, 1.0 - t / seconds_per_note), 1.35);
        const double phase = TAU * f * t;
        // The weights add up to 1 and the envelope stays within 0 to 1, so a gain of at most 1
        // keeps the level within ±127.
        const double value = (0.85 * std::sin(phase) + 0.15 * std::sin(1.997 * phase)) * envelope * gain;
        const long level = std::lround(value * 127.0);
        // A negative level keeps its sign under %, so 256 is added: -3 becomes 253, its two's
        // complement byte.
        bytes.push_back(static_cast<std::uint8_t>(((level % 256) + 256) % 256));
    }
    return bytes;
}

}  // namespace solvane
