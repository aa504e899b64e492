/*
 * Builds the raw sounds as float buffers and mixes them into a circular stereo buffer. Most
 * pitched voices hand a list of partials to one additive routine; the gliding ones add up a phase
 * sample by sample, and the noisy ones shape random samples and filter them. StereoLoop::add wraps
 * whatever runs past the end, add_room carries its reverberation round in the same way, and finish
 * belongs after both because it rescales all that is there. Noise voices advance the generator
 * they are given, so call order decides their samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;

// Negative lengths give 0 frames; fractions of a frame are cut off.
std::size_t frames_for(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * RATE); }

// Harmonics summed by rotation rather than sin() per sample: fast and exact enough.
struct Partial {
    // Amplitude is the starting level, decay the rate per second of an exponential fall (5 means
    // down to about 37% after 0.2 s), and ratio the multiple of the note's frequency.
    double amplitude, decay, ratio;
};

// Each partial is a point (c, s) turned by a fixed angle per sample, starting at s = 0 so that it
// begins without a jump. The attack and release ramps are laid over the finished sum.
Samples additive(double hz, double seconds, const std::vector<Partial>& partials, double attack) {
    Samples out(frames_for(seconds), 0.0f);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        // Partials near or above half the sample rate would fold back as false tones. At 48 kHz
        // the limit is 21.6 kHz, so a pluck at 2349 Hz keeps its first nine partials and loses the
        // tenth, at about 23.6 kHz.
        if (f >= RATE * 0.45) continue;
        const double w = 2.0 * PI * f / RATE;
        const double cw = std::cos(w), sw = std::sin(w);
        double s = 0.0, c = 1.0;
        const double fall = std::exp(-p.decay / RATE);
        double env = p.amplitude;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(s * env);
            const double ns = s * cw + c * sw;
            c = c * cw - s * sw;
            s = ns;
            env *= fall;
        }
    }
    // At least one frame, so that an attack of 0 does not divide by zero.
    const std::size_t attack_frames = std::max<std::size_t>(1, frames_for(attack));
    const std::size_t release_frames = std::min(out.size(), frames_for(0.012));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double g = i < attack_frames ? static_cast<double>(i) / attack_frames : 1.0;
        // Written as a sum because out.size() - release_frames - style unsigned arithmetic is easy
        // to get below zero. The ramp ends at 1 / release_frames.
        if (i + release_frames >= out.size()) g *= static_cast<double>(out.size() - i) / release_frames;
        out[i] = static_cast<float>(out[i] * g);
    }
    return out;
}

// One-pole low-pass, for noise colours.
void low_pass(Samples& s, double cutoff_hz) {
    // The share of the gap to the input that y closes per sample; a higher cutoff brings it nearer
    // to 1.
    const double a = 1.0 - std::exp(-2.0 * PI * cutoff_hz / RATE);
    double y = 0.0;
    for (float& v : s) {
        y += a * (v - y);
        v = static_cast<float>(y);
    }
}

void high_pass(Samples& s, double cutoff_hz) {
    const double a = 1.0 - std::exp(-2.0 * PI * cutoff_hz / RATE);
    double y = 0.0;
    for (float& v : s) {
        y += a * (v - y);
        // What the low-pass would keep is taken away, which leaves the highs.
        v = static_cast<float>(v - y);
    }
}
}  // namespace

// A xorshift step: the state must never be 0, since it would then stay 0. The divisor spreads a
// 32-bit state over -1 to 1.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz. Fractional notes work too.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Samples pluck(double hz, double seconds, double brightness) {
    std::vector<Partial> partials;
    for (int k = 1; k <= 14; ++k) {
        // A pick near the bridge: upper harmonics strong at first, gone quickly.
        const double amplitude = std::pow(brightness, k - 1) / k * (k % 5 == 0 ? 0.4 : 1.0);
        // Higher partials fall faster and sit slightly sharp, as on a stiff string: the tenth is
        // at 10.04 times the note, not 10.
        partials.push_back({amplitude, 3.5 + 2.2 * k, k * (1.0 + 0.0004 * k)});
    }
    return additive(hz, seconds, partials, 0.002);
}

Samples muted_chop(double hz, double seconds) {
    return additive(hz, seconds, {{1.0, 26, 1}, {0.5, 34, 2}, {0.3, 44, 3}, {0.15, 60, 4}}, 0.001);
}

Samples bass(double hz, double seconds) {
    Samples out = additive(hz, seconds, {{1.0, 2.2, 1}, {0.45, 4.0, 2}, {0.18, 6.5, 3}, {0.06, 9.0, 4}}, 0.006);
    // Soft saturation adds harmonics. Dividing by tanh(1.6) maps an input of 1 back to 1 and holds
    // overshoot below about 1.09.
    for (float& v : out) v = static_cast<float>(std::tanh(1.6 * v) / std::tanh(1.6));
    return out;
}

Samples marimba(double hz, double seconds) {
    // The upper two partials are off the harmonic series and die quickly, leaving a knock followed
    // by a nearly pure tone.
    return additive(hz, seconds, {{1.0, 5.0, 1}, {0.28, 22.0, 3.93}, {0.08, 48.0, 9.2}}, 0.0015);
}

Samples whistle(double hz, double seconds, Noise& noise) {
    Samples out(frames_for(seconds), 0.0f);
    double phase = 0.0;
    const std::size_t attack = frames_for(0.025), release = frames_for(0.04);
    Samples breath(out.size());
    for (float& b : breath) b = noise.next();
    // The two filters together keep the breath roughly between 900 and 3500 Hz.
    low_pass(breath, 3500);
    high_pass(breath, 900);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Vibrato grows in after the note has settled, as a player's does.
        const double depth = 0.006 * std::min(1.0, std::max(0.0, (t - 0.12) / 0.2));
        phase += 2.0 * PI * hz * (1.0 + depth * std::sin(2.0 * PI * 5.6 * t)) / RATE;
        double env = i < attack ? static_cast<double>(i) / attack : 1.0;
        if (i + release >= out.size()) env *= static_cast<double>(out.size() - i) / std::max<std::size_t>(1, release);
        const double tone = std::sin(phase) + 0.12 * std::sin(2.0 * phase) + 0.04 * std::sin(3.0 * phase);
        // Breath is strongest in the first 75 ms, at 0.25, and then drops to 0.05 under the tone.
        out[i] = static_cast<float>(env * (tone + 0.25 * breath[i] * (i < 3 * attack ? 1.0 : 0.2)));
    }
    return out;
}

Samples pad(double hz, double seconds) {
    Samples out = additive(hz, seconds, {{1.0, 0.25, 1}, {0.35, 0.4, 2}, {0.2, 0.6, 3}, {0.1, 0.9, 4}}, 0.0);
    // Slow swell in and out: a held chord that breathes.
    const std::size_t n = out.size(), swell = frames_for(0.35);
    for (std::size_t i = 0; i < n; ++i) {
        const double in = std::min(1.0, static_cast<double>(i) / std::max<std::size_t>(1, swell));
        const double outro = std::min(1.0, static_cast<double>(n - i) / std::max<std::size_t>(1, swell));
        // Multiplying the ramps lets them overlap: a pad shorter than 0.7 s never reaches full
        // level, and one of 0.5 s peaks at about half.
        out[i] = static_cast<float>(out[i] * in * outro);
    }
    return out;
}

Samples organ(double hz, double seconds) {
    // The third harmonic is listed twice: once as part of the held tone, once with a decay of 40
    // as a click at the start.
    return additive(hz, seconds, {{1.0, 6, 1}, {0.8, 6, 2}, {0.5, 7, 3}, {0.45, 8, 4}, {0.25, 10, 6}, {0.6, 40, 3.0}}, 0.003);
}

Samples kick(double seconds) {
    Samples out(frames_for(seconds), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The pitch drops from 136 Hz towards 46 Hz and is near 51 Hz after 0.1 s. Adding up the
        // phase keeps the wave unbroken while it moves.
        const double hz = 46.0 + 90.0 * std::exp(-t * 28.0);
        phase += 2.0 * PI * hz / RATE;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 9.0) * std::min(1.0, t * 2000.0));
    }
    return out;
}

Samples snare(Noise& noise) {
    Samples body = additive(185.0, 0.18, {{0.6, 30, 1}, {0.3, 40, 1.6}}, 0.0005);
    Samples rattle(body.size());
    // The rattle falls more slowly than the tonal body, so the snare ends in noise.
    for (std::size_t i = 0; i < rattle.size(); ++i) rattle[i] = noise.next() * static_cast<float>(std::exp(-static_cast<double>(i) / RATE * 22.0));
    high_pass(rattle, 1200);
    for (std::size_t i = 0; i < body.size(); ++i) body[i] += 0.7f * rattle[i];
    return body;
}

Samples hat(Noise& noise, double seconds) {
    Samples out(frames_for(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = noise.next() * static_cast<float>(std::exp(-static_cast<double>(i) / RATE * 55.0));
    // Filtering after the envelope also removes the low thump of the sudden start.
    high_pass(out, 6500);
    return out;
}

Samples shaker(Noise& noise) {
    Samples out(frames_for(0.07));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The 4 ms rise gives a softer start than the hat's immediate one.
        out[i] = noise.next() * static_cast<float>(std::min(1.0, t * 250.0) * std::exp(-t * 45.0));
    }
    high_pass(out, 4000);
    return out;
}

Samples sweep(double from_hz, double to_hz, double seconds) {
    Samples out(frames_for(seconds), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double f = static_cast<double>(i) / std::max<std::size_t>(1, out.size());
        // Equal times cover equal musical intervals: 240 to 560 Hz passes about 367 Hz halfway,
        // not 400. Both frequencies must be above 0.
        const double hz = from_hz * std::pow(to_hz / from_hz, f);
        phase += 2.0 * PI * hz / RATE;
        const double env = std::min(1.0, f * 40.0) * std::pow(1.0 - f, 1.5);
        out[i] = static_cast<float>((std::sin(phase) + 0.2 * std::sin(2.0 * phase)) * env);
    }
    return out;
}

Samples noise_burst(Noise& noise, double seconds, double darkness) {
    Samples out(frames_for(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double f = static_cast<double>(i) / std::max<std::size_t>(1, out.size());
        out[i] = noise.next() * static_cast<float>(std::min(1.0, f * 80.0) * std::pow(1.0 - f, 2.0));
    }
    // A darkness of 0.6 puts the cutoff at 3900 Hz, and 0.35 at 6150 Hz.
    low_pass(out, 9000.0 * (1.0 - darkness) + 300.0);
    return out;
}

void StereoLoop::add(const Samples& sound, std::size_t start, double gain, double pan) {
    // Equal-power panning: -1 is left, 1 is right, and 0 gives both sides 0.7071, so loudness
    // holds as a sound moves across.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * PI / 4.0;
    const float gl = static_cast<float>(gain * std::cos(angle)), gr = static_cast<float>(gain * std::sin(angle));
    const std::size_t n = frames();
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // A note that rings past the end continues at the start, which makes the loop seamless.
        // The loop needs at least one frame for the remainder to exist.
        const std::size_t at = (start + i) % n;
        left[at] += sound[i] * gl;
        right[at] += sound[i] * gr;
    }
}

namespace {
// A feedback delay as long as its line. The low-pass in store dulls each repeat a little more than
// the last.
struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float store = 0.0f;
    float process(float in, float feedback, float damp) {
        const float out = line[at];
        store = out * (1.0f - damp) + store * damp;
        line[at] = in + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }
};

// Smears the echoes in time to make them denser. The line must not be empty.
struct Allpass {
    std::vector<float> line;
    std::size_t at = 0;
    float process(float in) {
        const float delayed = line[at];
        const float out = delayed - in;
        line[at] = in + delayed * 0.5f;
        at = (at + 1) % line.size();
        return out;
    }
};

// Delay lengths in samples at 48 kHz, spread so that no two resonances line up.
constexpr int COMB_DELAYS[] = {1557, 1617, 1491, 1422, 1277, 1356};
constexpr int ALLPASS_DELAYS[] = {605, 481, 372};
// Makes the right channel's delays longer, 1580 against 1557 for the first comb, so the two sides
// decay differently and sound wide.
constexpr int RIGHT_SPREAD = 23;
}  // namespace

void add_room(StereoLoop& loop, double wet, double size) {
    std::vector<float>* channels[2] = {&loop.left, &loop.right};
    for (int c = 0; c < 2; ++c) {
        std::vector<Comb> combs;
        for (int d : COMB_DELAYS) combs.push_back({std::vector<float>(static_cast<std::size_t>(d + c * RIGHT_SPREAD), 0.0f)});
        std::vector<Allpass> allpasses;
        for (int d : ALLPASS_DELAYS) allpasses.push_back({std::vector<float>(static_cast<std::size_t>(d + c * RIGHT_SPREAD), 0.0f)});
        std::vector<float>& dry = *channels[c];
        std::vector<float> out(dry.size());
        // Size 0 gives 0.7 and size 1 gives 0.98. It must stay below 1, or the echoes would not
        // die away.
        const float feedback = static_cast<float>(0.7 + 0.28 * size);
        // The delay lines keep their contents between passes, and dry stays unchanged until both
        // are done, so the second pass hears the same input.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < dry.size(); ++i) {
                float sum = 0.0f;
                for (Comb& comb : combs) sum += comb.process(dry[i] * 0.015f, feedback, 0.3f);
                for (Allpass& allpass : allpasses) sum = allpass.process(sum);
                out[i] = sum;  // the second pass overwrites the first, now with the tail of a whole loop in it
            }
        }
        for (std::size_t i = 0; i < dry.size(); ++i) dry[i] += static_cast<float>(wet) * out[i];
    }
}

// Soft-clips overlapping sounds, then scales the loop so that its loudest sample equals peak. One
// factor serves both channels, which preserves the stereo balance; silence is left as it is.
void finish(StereoLoop& loop, double peak) {
    float loudest = 0.0f;
    for (auto* channel : {&loop.left, &loop.right}) {
        for (float& v : *channel) {
            v = static_cast<float>(std::tanh(v));
            loudest = std::max(loudest, std::fabs(v));
        }
    }
    if (loudest <= 0.0f) return;
    const float scale = static_cast<float>(peak) / loudest;
    for (auto* channel : {&loop.left, &loop.right}) {
        for (float& v : *channel) v *= scale;
    }
}
