// Ogg Vorbis files: a stream decoded bit by bit while it plays (music), or a whole
// file decoded into a clip (cues). Failures are values with a message, never throws.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"

struct OggVorbis_File;

namespace solvane {

class VorbisStream {
public:
    VorbisStream();
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool open(const std::string& path, std::string& error);
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    // Up to `frames` interleaved stereo frames (mono is doubled); 0 at the end or on a damaged page.
    std::size_t read(float* stereo, std::size_t frames);
    bool rewind();

private:
    std::unique_ptr<OggVorbis_File> file_;
    bool opened_ = false;
    int sample_rate_ = 0;
    int channels_ = 0;
};

// Whether a sound file is there at all: a missing optional file is no error, a damaged one is.
bool sound_file_exists(const std::string& path);
std::optional<AudioClip> decode_vorbis_file(const std::string& path, std::string& error);

}  // namespace solvane
