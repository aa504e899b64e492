/*
 * Turns signed 8-bit mono samples into floats from -1 to just under 1: byte 0x80 gives -1.0, 0x7F
 * gives 0.9921875.
 */
#include "platform/audio/audio_clip.h"

namespace solvane {

AudioClip AudioClip::from_pcm8(const std::vector<std::uint8_t>& bytes, int sample_rate) {
    AudioClip clip;
    clip.sample_rate = sample_rate;
    clip.channels = 1;
    clip.samples.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) clip.samples.push_back(static_cast<std::int8_t>(byte) / 128.0f);
    return clip;
}

}  // namespace solvane
