#include "compositions.h"

#include <cmath>
#include <vector>

// ---- What an arranger tweaks ---------------------------------------------------------
const char* const MENU_TITLE = "Stoep in the Sun";
const char* const GAMEPLAY_TITLE = "Kombi Jive";

namespace {
struct Note {
    double beat;      // from the start of the loop
    double midi;      // 60 = middle C
    double beats;     // length
};

// Menu: C major, a slow sway, marimba over a breathing pad.
constexpr double MENU_BPM = 80.0;                 // 36000 samples a beat: whole-sample bars
constexpr int MENU_BARS = 8;
const double MENU_CHORDS[MENU_BARS][3] = {        // one chord a bar: C Am F G C Am F G
    {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62},
    {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}};
const double MENU_BASS_ROOTS[MENU_BARS] = {48, 45, 41, 43, 48, 45, 41, 43};
const std::vector<Note> MENU_MELODY = {
    {0, 76, 1}, {1, 79, 1}, {2, 76, .5}, {2.5, 74, .5}, {3, 72, 1},
    {4, 72, 1}, {5, 76, 1.5}, {6.5, 74, .5}, {7, 72, 1},
    {8, 69, 1}, {9, 72, 1}, {10, 77, 1}, {11, 76, 1},
    {12, 74, 1.5}, {13.5, 71, .5}, {14, 74, 2},
    {16, 79, 1}, {17, 76, .5}, {17.5, 79, .5}, {18, 84, 1.5}, {19.5, 83, .5},
    {20, 81, 1}, {21, 76, 1}, {22, 72, 2},
    {24, 77, 1}, {25, 76, .5}, {25.5, 74, .5}, {26, 72, 1}, {27, 69, 1},
    {28, 71, 1}, {29, 74, 1}, {30, 79, 2}};
constexpr double MENU_PAD_LEVEL = 0.10;
constexpr double MENU_MARIMBA_LEVEL = 0.34;
constexpr double MENU_GUITAR_LEVEL = 0.11;
constexpr double MENU_BASS_LEVEL = 0.30;
constexpr double MENU_SHAKER_LEVEL = 0.05;
constexpr double MENU_ROOM = 0.55;
constexpr double MENU_SWING = 0.08;               // late offbeats, in beats

// Gameplay: G major, I–IV–I–V every two bars, bass and bright guitar locked together,
// a penny whistle carrying the tune in the middle eight bars.
constexpr double GAMEPLAY_BPM = 120.0;            // 24000 samples a beat
constexpr int GAMEPLAY_BARS = 16;
const double GAMEPLAY_ROOTS[4] = {43, 48, 43, 50};  // G C G D, half a bar each
const double GAMEPLAY_TRIADS[4][3] = {{71, 74, 79}, {72, 76, 79}, {71, 74, 79}, {74, 78, 81}};
// The bass figure under each chord: (beat, semitones above the root, beats).
const double BASS_FIGURE[4][3] = {{0.0, 0, 0.6}, {0.75, 7, 0.2}, {1.0, 12, 0.4}, {1.5, 7, 0.45}};
const std::vector<Note> WHISTLE_TUNE = {  // bars 5–12; beats count from bar 5
    {0, 79, .5}, {.5, 81, .5}, {1, 83, 1}, {2, 81, .5}, {2.5, 79, .5}, {3, 76, 1},
    {4, 74, .5}, {4.5, 76, .5}, {5, 79, 1.5}, {6.5, 78, .5}, {7, 76, .5}, {7.5, 74, .5},
    {8, 79, .5}, {8.5, 81, .5}, {9, 83, 1}, {10, 84, .5}, {10.5, 83, .5}, {11, 81, 1},
    {12, 79, .5}, {12.5, 81, .5}, {13, 83, .5}, {13.5, 81, .5}, {14, 79, 2},
    {16, 86, 1}, {17, 83, .5}, {17.5, 86, .5}, {18, 88, 1}, {19, 86, .5}, {19.5, 84, .5},
    {20, 83, .75}, {20.75, 81, .25}, {21, 79, 1}, {22, 78, .5}, {22.5, 81, 1.5},
    {24, 86, 1}, {25, 83, .5}, {25.5, 86, .5}, {26, 88, .5}, {26.5, 86, .5}, {27, 84, 1},
    {28, 83, .5}, {28.5, 81, .5}, {29, 79, .5}, {29.5, 76, .5}, {30, 81, 2}};
const std::vector<Note> GUITAR_ANSWER = {  // bars 13–16 and 1–4: a picked reply, per two bars
    {0.5, 83, .25}, {0.75, 81, .25}, {1, 79, .5}, {2.5, 76, .25}, {2.75, 79, .25}, {3, 81, .5},
    {4.5, 83, .25}, {4.75, 86, .25}, {5, 83, .5}, {6, 81, .5}, {6.5, 78, .5}, {7, 74, 1}};
constexpr double GAMEPLAY_BASS_LEVEL = 0.42;
constexpr double GAMEPLAY_GUITAR_LEVEL = 0.16;
constexpr double GAMEPLAY_CHOP_LEVEL = 0.10;
constexpr double GAMEPLAY_ANSWER_LEVEL = 0.16;
constexpr double GAMEPLAY_WHISTLE_LEVEL = 0.22;
constexpr double GAMEPLAY_KICK_LEVEL = 0.55;
constexpr double GAMEPLAY_SNARE_LEVEL = 0.22;
constexpr double GAMEPLAY_HAT_LEVEL = 0.07;
constexpr double GAMEPLAY_ORGAN_LEVEL = 0.07;
constexpr int GAMEPLAY_ORGAN_FROM_BAR = 5;       // the organ joins with the whistle and stays
constexpr double GAMEPLAY_FILL_LEVEL = 0.16;     // snare sixteenths at the end of bars 8 and 16
constexpr double GAMEPLAY_ROOM = 0.35;
constexpr double GUITAR_BRIGHTNESS = 0.72;
constexpr double PEAK = 0.89;                    // about −1 dBFS
constexpr std::uint32_t SEED = 0x5017A1u;
// ---------------------------------------------------------------------------------------

std::size_t at_beat(double beat, double bpm) { return static_cast<std::size_t>(std::llround(beat * 60.0 / bpm * RATE)); }

double seconds(double beats, double bpm) { return beats * 60.0 / bpm; }
}  // namespace

StereoLoop compose_menu() {
    const double bpm = MENU_BPM;
    StereoLoop loop(at_beat(MENU_BARS * 4, bpm));
    Noise noise(SEED);
    for (int bar = 0; bar < MENU_BARS; ++bar) {
        const double start = bar * 4.0;
        for (int v = 0; v < 3; ++v) {
            loop.add(pad(midi_hz(MENU_CHORDS[bar][v]), seconds(4.2, bpm)), at_beat(start, bpm), MENU_PAD_LEVEL, -0.4 + 0.4 * v);
        }
        // Bass: root, a pickup fifth, root again.
        const double root = MENU_BASS_ROOTS[bar];
        loop.add(bass(midi_hz(root), seconds(1.6, bpm)), at_beat(start, bpm), MENU_BASS_LEVEL, 0.0);
        loop.add(bass(midi_hz(root + 7), seconds(0.45, bpm)), at_beat(start + 1.5 + MENU_SWING, bpm), MENU_BASS_LEVEL * 0.7, 0.0);
        loop.add(bass(midi_hz(root), seconds(0.9, bpm)), at_beat(start + 2, bpm), MENU_BASS_LEVEL * 0.85, 0.0);
        loop.add(bass(midi_hz(root + 12), seconds(0.4, bpm)), at_beat(start + 3.5 + MENU_SWING, bpm), MENU_BASS_LEVEL * 0.6, 0.0);
        // A soft picked arpeggio up and down the chord, an octave above the pad.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double beat = start + eighth * 0.5 + (eighth % 2 ? MENU_SWING : 0.0);
            const double midi = MENU_CHORDS[bar][order[eighth]] + (eighth >= 2 && eighth <= 4 ? 12 : 0);
            loop.add(pluck(midi_hz(midi), seconds(1.2, bpm), 0.45), at_beat(beat, bpm), MENU_GUITAR_LEVEL, 0.45);
            loop.add(shaker(noise), at_beat(beat, bpm), MENU_SHAKER_LEVEL * (eighth % 2 ? 1.0 : 0.6), -0.3);
        }
    }
    for (const Note& n : MENU_MELODY) {
        loop.add(marimba(midi_hz(n.midi), seconds(n.beats + 1.5, bpm)), at_beat(n.beat, bpm), MENU_MARIMBA_LEVEL, -0.15);
        // A quiet octave-below double, the warmth of a second mallet.
        loop.add(marimba(midi_hz(n.midi - 12), seconds(n.beats + 1.0, bpm)), at_beat(n.beat, bpm), MENU_MARIMBA_LEVEL * 0.35, 0.2);
    }
    add_room(loop, MENU_ROOM, 0.8);
    finish(loop, PEAK);
    return loop;
}

StereoLoop compose_gameplay() {
    const double bpm = GAMEPLAY_BPM;
    StereoLoop loop(at_beat(GAMEPLAY_BARS * 4, bpm));
    Noise noise(SEED ^ 0x9E3779B9u);
    for (int half = 0; half < GAMEPLAY_BARS * 2; ++half) {
        const double start = half * 2.0;
        const int chord = half % 4;
        for (const auto& figure : BASS_FIGURE) {
            loop.add(bass(midi_hz(GAMEPLAY_ROOTS[chord] + figure[1]), seconds(figure[2], bpm)), at_beat(start + figure[0], bpm),
                     GAMEPLAY_BASS_LEVEL, 0.0);
        }
        // Lead guitar: the chord picked in bright eighths, with a sixteenth pickup into the next chord.
        const int order[4] = {0, 1, 2, 1};
        for (int eighth = 0; eighth < 4; ++eighth) {
            loop.add(pluck(midi_hz(GAMEPLAY_TRIADS[chord][order[eighth]]), 0.32, GUITAR_BRIGHTNESS),
                     at_beat(start + eighth * 0.5, bpm), GAMEPLAY_GUITAR_LEVEL, 0.35);
        }
        loop.add(pluck(midi_hz(GAMEPLAY_TRIADS[chord][2] + 2), 0.18, GUITAR_BRIGHTNESS), at_beat(start + 1.75, bpm),
                 GAMEPLAY_GUITAR_LEVEL * 0.7, 0.35);
        // Organ stabs on the offbeats, a little behind the guitar.
        if (half >= (GAMEPLAY_ORGAN_FROM_BAR - 1) * 2) {
            for (double offbeat : {0.5, 1.5}) {
                for (int v = 0; v < 3; ++v) {
                    loop.add(organ(midi_hz(GAMEPLAY_TRIADS[chord][v] - 12), 0.14), at_beat(start + offbeat + 0.02, bpm),
                             GAMEPLAY_ORGAN_LEVEL, 0.5);
                }
            }
        }
        // Rhythm guitar: muted chops on the offbeats.
        for (double offbeat : {0.5, 1.5}) {
            for (int v = 0; v < 3; ++v) {
                loop.add(muted_chop(midi_hz(GAMEPLAY_TRIADS[chord][v] - 12), 0.12), at_beat(start + offbeat, bpm) + 90 * v,
                         GAMEPLAY_CHOP_LEVEL, -0.45);
            }
        }
    }
    for (int beat = 0; beat < GAMEPLAY_BARS * 4; ++beat) {
        if (beat % 2 == 0) loop.add(kick(0.3), at_beat(beat, bpm), GAMEPLAY_KICK_LEVEL, 0.0);
        if (beat % 4 == 3) loop.add(kick(0.2), at_beat(beat + 0.5, bpm), GAMEPLAY_KICK_LEVEL * 0.6, 0.0);
        if (beat % 2 == 1) loop.add(snare(noise), at_beat(beat, bpm), GAMEPLAY_SNARE_LEVEL, 0.1);
        for (int sixteenth = 0; sixteenth < 4; ++sixteenth) {
            const double accent = sixteenth == 2 ? 1.0 : sixteenth == 0 ? 0.45 : 0.3;
            loop.add(hat(noise, 0.05), at_beat(beat + sixteenth * 0.25, bpm), GAMEPLAY_HAT_LEVEL * accent, 0.3);
        }
    }
    for (const double fill_beat : {31.0, 63.0}) {
        for (int sixteenth = 0; sixteenth < 4; ++sixteenth) {
            loop.add(snare(noise), at_beat(fill_beat + sixteenth * 0.25, bpm), GAMEPLAY_FILL_LEVEL * (0.6 + 0.13 * sixteenth), 0.1);
        }
    }
    for (const Note& n : WHISTLE_TUNE) {
        loop.add(whistle(midi_hz(n.midi), seconds(n.beats, bpm) * 0.95, noise), at_beat(16 + n.beat, bpm),
                 GAMEPLAY_WHISTLE_LEVEL, -0.1);
    }
    for (const double section : {48.0, 56.0, 0.0, 8.0}) {
        for (const Note& n : GUITAR_ANSWER) {
            loop.add(pluck(midi_hz(n.midi), seconds(n.beats, bpm) + 0.15, 0.8), at_beat(section + n.beat, bpm),
                     GAMEPLAY_ANSWER_LEVEL, -0.2);
        }
    }
    add_room(loop, GAMEPLAY_ROOM, 0.5);
    finish(loop, PEAK);
    return loop;
}
