// The instruments our music and cues are made of, each a plain function from a note to
// mono samples, and a loop buffer whose note tails wrap round to its start so that the
// track loops without a seam. Everything is deterministic: the only noise is seeded.
#pragma once

#include <cstdint>
#include <vector>

constexpr int RATE = 48000;

// A fixed-seed noise source (xorshift), the same numbers on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();  // uniform in [-1, 1]

private:
    std::uint32_t state_;
};

double midi_hz(double note);

using Samples = std::vector<float>;

Samples pluck(double hz, double seconds, double brightness);         // bright picked guitar
Samples muted_chop(double hz, double seconds);                       // palm-muted offbeat strum string
Samples bass(double hz, double seconds);                             // round electric bass
Samples marimba(double hz, double seconds);                          // wooden mallet
Samples whistle(double hz, double seconds, Noise& noise);            // penny whistle with vibrato and breath
Samples pad(double hz, double seconds);                              // soft organ-like chord tone
Samples organ(double hz, double seconds);                            // percussive drawbar organ stab
Samples kick(double seconds);
Samples snare(Noise& noise);
Samples hat(Noise& noise, double seconds);
Samples shaker(Noise& noise);
Samples sweep(double from_hz, double to_hz, double seconds);         // a sine gliding in pitch
Samples noise_burst(Noise& noise, double seconds, double darkness);  // filtered noise that dies away

struct StereoLoop {
    std::vector<float> left, right;
    explicit StereoLoop(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
    // Adds a sound from `start` (frames), panned -1 (left) … 1 (right), wrapping past the end.
    void add(const Samples& sound, std::size_t start, double gain, double pan);
};

// A small room (parallel combs and allpasses), run twice round the loop so that its tail
// at the end flows into the start.
void add_room(StereoLoop& loop, double wet, double size);
// Gentle saturation, then the loudest sample scaled to `peak`.
void finish(StereoLoop& loop, double peak);
