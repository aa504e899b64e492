/*
 * Turns a table of designs into finished mono cues. compose_cues walks the table in order and
 * takes a design through three stages: render mixes the voice's layers into a growing buffer,
 * add_tail_room adds reverberation where the design asks for it, and normalise sets the level and
 * fades the end. One noise generator runs through the whole pass, so the noise in a later cue
 * depends on how many samples earlier ones drew: reordering the table can change the bytes of a
 * noisy cue.
 */
#include "cues.h"

#include <algorithm>
#include <cmath>

namespace {
enum class Voice { MARIMBA, PLUCK, JINGLE, SWEEP, SWOOSH, CRASH, WOBBLE };

struct CueDesign {
    // Becomes both the file name under sfx/ and the title tag, so it must be unique and fit for a
    // file name.
    const char* id;
    Voice voice;
    // SWOOSH and CRASH read entries 0 and 1 directly and so need both. WOBBLE takes MIDI notes
    // although it plays sweeps.
    std::vector<double> notes;  // MIDI notes for melodic voices, Hz pairs (from, to) for sweeps
    double step_seconds;        // time between note starts
    double note_seconds;        // how long each note rings
    double peak;                // loudest sample
    // 0 skips the room and its extra tail altogether.
    double room;                // share of room sound
};

// ---- What a sound designer tweaks ------------------------------------------------------
const std::vector<CueDesign> CUE_DESIGNS = {
    {"button", Voice::MARIMBA, {79, 84}, 0.03, 0.12, 0.8, 0.0},
    {"navigate", Voice::PLUCK, {81}, 0.0, 0.16, 0.7, 0.0},
    {"select", Voice::MARIMBA, {72, 77}, 0.05, 0.2, 0.85, 0.1},
    {"unlock", Voice::JINGLE, {67, 74, 79, 83, 86}, 0.09, 0.6, 0.9, 0.35},
    {"water", Voice::MARIMBA, {76, 83, 88}, 0.04, 0.22, 0.9, 0.1},
    {"stopwatch", Voice::PLUCK, {81, 81, 88}, 0.07, 0.25, 0.9, 0.1},
    {"jump", Voice::SWEEP, {240, 560}, 0.0, 0.13, 0.85, 0.0},
    {"slide", Voice::SWOOSH, {320, 140}, 0.0, 0.22, 0.8, 0.0},
    {"crash", Voice::CRASH, {180, 45}, 0.0, 0.42, 0.95, 0.2},
    {"hazard", Voice::WOBBLE, {63, 59, 54}, 0.09, 0.3, 0.85, 0.25},
    {"rewind", Voice::SWEEP, {817, 400, 400, 760}, 0.22, 0.24, 0.85, 0.3},
    {"rewind_end", Voice::MARIMBA, {73, 79}, 0.07, 0.3, 0.8, 0.2},
    {"record", Voice::JINGLE, {67, 72, 76, 79, 84}, 0.1, 0.9, 0.95, 0.4},
    {"game_over", Voice::PLUCK, {62, 59, 55}, 0.14, 0.5, 0.8, 0.3},
    {"mission", Voice::JINGLE, {67, 71, 76, 79}, 0.1, 0.8, 0.9, 0.35},
};
constexpr double TAIL_SECONDS = 0.25;  // room for the reverb to die away
constexpr std::uint32_t SEED = 0xC0E5u;
// ----------------------------------------------------------------------------------------

void mix_in(Samples& into, const Samples& sound, double at_seconds, double gain) {
    // at_seconds must not be negative, as it becomes an unsigned sample index.
    const std::size_t start = static_cast<std::size_t>(at_seconds * RATE);
    // Grows but never shrinks, so a short late note cannot cut off an earlier one that still
    // rings.
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) into[start + i] += static_cast<float>(gain * sound[i]);
}

Samples render(const CueDesign& d, Noise& noise) {
    Samples out;
    switch (d.voice) {
        case Voice::MARIMBA:
        case Voice::PLUCK:
        case Voice::JINGLE:
        case Voice::WOBBLE:
            for (std::size_t i = 0; i < d.notes.size(); ++i) {
                const double hz = midi_hz(d.notes[i]);
                // For "unlock" the five notes start at 0, 0.09, 0.18, 0.27 and 0.36 s; the last
                // rings for 1.2 s, which makes 1.56 s before the room is added.
                const double at = d.step_seconds * static_cast<double>(i);
                // The last note of a jingle rings on.
                const double ring = d.note_seconds * (d.voice == Voice::JINGLE && i + 1 == d.notes.size() ? 2.0 : 1.0);
                if (d.voice == Voice::MARIMBA) mix_in(out, marimba(hz, ring), at, 1.0);
                if (d.voice == Voice::PLUCK) mix_in(out, pluck(hz, ring, 0.7), at, 1.0);
                if (d.voice == Voice::JINGLE) {
                    mix_in(out, marimba(hz, ring), at, 0.8);
                    mix_in(out, pluck(hz * 2.0, ring * 0.6, 0.6), at, 0.35);
                }
                if (d.voice == Voice::WOBBLE) {
                    // Two tones a little apart beat against each other: vision going soft.
                    mix_in(out, sweep(hz, hz * 0.94, ring), at, 0.6);
                    // The gap narrows from 3% to 2% of the note: at MIDI 63, about 311 Hz, the
                    // beating slows from roughly 9 to 6 times a second.
                    mix_in(out, sweep(hz * 1.03, hz * 0.96, ring), at, 0.5);
                }
            }
            break;
        case Voice::SWEEP:
            for (std::size_t i = 0; i + 1 < d.notes.size(); i += 2) {
                // "rewind" holds two pairs: 817 to 400 Hz at 0 s, then 400 to 760 Hz at 0.22 s.
                // With 0.24 s each they overlap by 0.02 s, which hides the join.
                mix_in(out, sweep(d.notes[i], d.notes[i + 1], d.note_seconds), d.step_seconds * static_cast<double>(i / 2), 1.0);
            }
            break;
        case Voice::SWOOSH:
            mix_in(out, noise_burst(noise, d.note_seconds, 0.6), 0.0, 0.7);
            mix_in(out, sweep(d.notes[0], d.notes[1], d.note_seconds), 0.0, 0.5);
            break;
        case Voice::CRASH:
            mix_in(out, noise_burst(noise, d.note_seconds, 0.35), 0.0, 0.8);
            mix_in(out, kick(d.note_seconds), 0.0, 0.9);
            mix_in(out, sweep(d.notes[0], d.notes[1], d.note_seconds * 0.8), 0.0, 0.6);
            break;
    }
    return out;
}

void add_tail_room(Samples& s, double wet) {
    if (wet <= 0.0) return;
    s.resize(s.size() + static_cast<std::size_t>(TAIL_SECONDS * RATE), 0.0f);
    // Cues do not loop: pad with silence so the room's wrap-round only ever carries silence.
    StereoLoop room(s.size() + static_cast<std::size_t>(RATE));
    room.add(s, 0, 1.0, 0.0);
    add_room(room, wet * 2.0, 0.3);
    // Centre pan put 0.7071 of the signal in each side, so (0.7071 + 0.7071) * 0.7071 brings the
    // dry sound back at its old level.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (room.left[i] + room.right[i]) * 0.7071f;
}

void normalise(Samples& s, double peak) {
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // An empty or silent cue has no peak to scale by; going on would divide by zero.
    if (loudest <= 0.0f) return;
    for (float& v : s) v *= static_cast<float>(peak) / loudest;
    // A short fade so the file never ends on a step.
    const std::size_t fade = std::min<std::size_t>(s.size(), RATE / 200);
    // Runs backwards from the end over 5 ms: the last sample is multiplied by 0, the one before by
    // 1 / fade.
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}
}  // namespace

std::vector<CueSound> compose_cues() {
    std::vector<CueSound> cues;
    Noise noise(SEED);
    for (const CueDesign& design : CUE_DESIGNS) {
        Samples mono = render(design, noise);
        // The room comes before normalise because it changes both the level and the length.
        add_tail_room(mono, design.room);
        normalise(mono, design.peak);
        cues.push_back({design.id, std::move(mono)});
    }
    return cues;
}
