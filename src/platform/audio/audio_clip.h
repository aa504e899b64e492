// A sound held whole in memory (cues, generated tones) as float samples, so the
// audio thread reads it without decoding or allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solvane {

struct AudioClip {
    int sample_rate = 0;
    int channels = 1;            // 1 or 2, interleaved
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }

    // Mono signed 8-bit PCM, each byte a two's-complement sample.
    static AudioClip from_pcm8(const std::vector<std::uint8_t>& bytes, int sample_rate);
};

}  // namespace solvane
