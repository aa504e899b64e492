// What the game can sound: the cue table with each cue's player kind and level, the
// event names that borrow another cue, and the short tones generated for every cue so
// the game sounds complete with no sound files at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solvane {

enum class CueKind { UI, MOVEMENT, EFFECT, JINGLE, PICKUP };

struct SfxCue {
    std::string_view id;
    CueKind kind;
    double volume_db;
};

struct FallbackTone {
    std::string_view id;
    std::vector<double> notes_hz;
    double seconds_per_note;
    double gain;
};

extern const std::vector<SfxCue> SFX;
extern const std::vector<FallbackTone> FALLBACK_TONES;

constexpr int TONE_SAMPLE_RATE = 16000;

// The cue an event name plays: an alias, else the name itself when it is a cue.
const SfxCue* cue_for_event(std::string_view event);
const FallbackTone* fallback_tone(std::string_view cue);
// Cues heard as their generated tone even when a file for them is shipped.
bool always_generated(std::string_view cue);

// Mono signed 8-bit PCM at TONE_SAMPLE_RATE, each byte two's complement.
std::vector<std::uint8_t> make_tone(const std::vector<double>& notes_hz, double seconds_per_note, double gain);

}  // namespace solvane
