// One player as the audio thread sees it: its source (a clip or a stream), a linear
// resampler that gives it pitch, and the gain ramps that keep starts, stops and
// volume changes free of clicks. Only the audio thread touches it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/audio/vorbis_file.h"

namespace solvane {

class MixerVoice {
public:
    int bus = 0;

    // Each returns a stream the caller must hand back to the main thread, or null.
    VorbisStream* load(const AudioClip* clip, VorbisStream* stream);
    void play(std::uint32_t sequence);
    void stop();
    void pause(bool paused);
    void set_volume(float linear) { volume_target_ = linear; }
    void set_pitch(float pitch) { pitch_ = pitch; }
    void set_loop(bool loop) { loop_ = loop; }

    // Adds up to one block of frames into the bus; `smoothing` is the per-block step of the volume.
    VorbisStream* mix(float* bus_stereo, int frames, float output_rate, float smoothing);
    // True once after the sound of play `sequence` ended or was stopped.
    bool take_ended(std::uint32_t& sequence);
    // Gives up the streams it holds (for the owner's teardown).
    VorbisStream* release_stream();
    VorbisStream* release_staged_stream();

private:
    enum class State { IDLE, PLAYING, PAUSED };
    enum class AfterFade { KEEP_PLAYING, STOP, PAUSE };
    static constexpr std::size_t STAGE_FRAMES = 1024;

    bool has_source() const { return clip_ != nullptr || stream_ != nullptr; }
    int source_rate() const;
    void start();
    void rewind_source();
    void next_source_frame(float frame[2]);
    VorbisStream* finish_fade();
    void end();

    const AudioClip* clip_ = nullptr;
    VorbisStream* stream_ = nullptr;
    const AudioClip* staged_clip_ = nullptr;
    VorbisStream* staged_stream_ = nullptr;
    bool staged_ = false;

    State state_ = State::IDLE;
    AfterFade after_fade_ = AfterFade::KEEP_PLAYING;
    bool restart_after_fade_ = false;
    bool gate_open_ = false;
    bool loop_ = false;
    float pitch_ = 1.0f;
    float volume_target_ = 1.0f;
    float volume_now_ = 1.0f;
    float gain_now_ = 0.0f;

    std::size_t clip_position_ = 0;
    std::array<float, 2 * STAGE_FRAMES> stage_{};
    std::size_t stage_length_ = 0;
    std::size_t stage_position_ = 0;
    int frames_after_end_ = 0;
    float previous_[2] = {0, 0};
    float next_[2] = {0, 0};
    double fraction_ = 0.0;

    std::uint32_t sequence_ = 0;
    bool ended_ = false;
};

}  // namespace solvane
