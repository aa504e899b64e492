/*
 * Plays one clip or stream into a bus buffer, resampling by linear interpolation and ramping the
 * gain to avoid clicks. Calls that interrupt a playing voice close the gate and note what should
 * follow; the next mix ramps to zero, and finish_fade then swaps, restarts, pauses or ends.
 * Streams are raw pointers, and load and mix return the one no longer needed for the caller to
 * dispose of.
 */
#include "platform/audio/mixer_voice.h"

#include <algorithm>

namespace solvane {

VorbisStream* MixerVoice::load(const AudioClip* clip, VorbisStream* stream) {
    if (state_ == State::PLAYING) {
        // Fade what plays now, then swap sources while silent.
        VorbisStream* dropped = staged_ ? staged_stream_ : nullptr;
        staged_clip_ = clip;
        staged_stream_ = stream;
        staged_ = true;
        restart_after_fade_ = false;
        after_fade_ = AfterFade::STOP;
        gate_open_ = false;
        return dropped;
    }
    VorbisStream* dropped = stream_;
    clip_ = clip;
    stream_ = stream;
    // The paused position belonged to the old source, so the voice ends rather than resume in the
    // new one.
    if (state_ == State::PAUSED) end();
    return dropped;
}

void MixerVoice::play(std::uint32_t sequence) {
    // Stored before the source check, so that a play with nothing loaded is reported as ended
    // under its own number.
    sequence_ = sequence;
    if (!has_source() && !staged_) {
        end();
        return;
    }
    if (state_ == State::PLAYING) {
        restart_after_fade_ = true;
        after_fade_ = AfterFade::KEEP_PLAYING;
        gate_open_ = false;
        return;
    }
    start();
}

void MixerVoice::stop() {
    if (state_ == State::PLAYING) {
        after_fade_ = AfterFade::STOP;
        gate_open_ = false;
    } else if (state_ == State::PAUSED) {
        end();
    }
}

void MixerVoice::pause(bool paused) {
    // A pending stop wins over a pause.
    if (paused && state_ == State::PLAYING && after_fade_ != AfterFade::STOP) {
        after_fade_ = AfterFade::PAUSE;
        gate_open_ = false;
    } else if (!paused && state_ == State::PAUSED) {
        volume_now_ = volume_target_;
        state_ = State::PLAYING;
        after_fade_ = AfterFade::KEEP_PLAYING;
        gate_open_ = true;
    } else if (!paused && state_ == State::PLAYING && after_fade_ == AfterFade::PAUSE) {
        after_fade_ = AfterFade::KEEP_PLAYING;
        // With a restart pending the gate stays closed; opening it would keep mix from reaching
        // finish_fade, which does the rewind.
        gate_open_ = !restart_after_fade_;
    }
}

int MixerVoice::source_rate() const {
    if (clip_ != nullptr) return clip_->sample_rate;
    if (stream_ != nullptr) return stream_->sample_rate();
    return 0;
}

void MixerVoice::start() {
    if (state_ == State::IDLE) volume_now_ = volume_target_;
    rewind_source();
    state_ = State::PLAYING;
    after_fade_ = AfterFade::KEEP_PLAYING;
    restart_after_fade_ = false;
    gate_open_ = true;
    // The first block ramps up from silence.
    gain_now_ = 0.0f;
}

void MixerVoice::rewind_source() {
    clip_position_ = 0;
    stage_length_ = stage_position_ = 0;
    if (stream_ != nullptr) stream_->rewind();
    frames_after_end_ = 0;
    fraction_ = 0.0;
    // Interpolation needs a frame on either side of the position, so two are read ahead.
    next_source_frame(previous_);
    next_source_frame(next_);
}

void MixerVoice::next_source_frame(float frame[2]) {
    if (clip_ != nullptr && clip_->frames() > 0) {
        if (clip_position_ >= clip_->frames() && loop_) clip_position_ = 0;
        if (clip_position_ < clip_->frames()) {
            const float* at = clip_->samples.data() + clip_position_ * static_cast<std::size_t>(clip_->channels);
            frame[0] = at[0];
            frame[1] = clip_->channels == 2 ? at[1] : at[0];
            ++clip_position_;
            return;
        }
    } else if (stream_ != nullptr) {
        if (stage_position_ == stage_length_) {
            stage_position_ = 0;
            stage_length_ = stream_->read(stage_.data(), STAGE_FRAMES);
            // A read of zero frames counts as the end. Looping rewinds and reads just once more,
            // so an empty stream yields silence instead of an endless loop.
            if (stage_length_ == 0 && loop_ && stream_->rewind()) stage_length_ = stream_->read(stage_.data(), STAGE_FRAMES);
        }
        if (stage_position_ < stage_length_) {
            frame[0] = stage_[2 * stage_position_];
            frame[1] = stage_[2 * stage_position_ + 1];
            ++stage_position_;
            return;
        }
    }
    frame[0] = frame[1] = 0.0f;
    ++frames_after_end_;
}

VorbisStream* MixerVoice::mix(float* bus_stereo, int frames, float output_rate, float smoothing) {
    if (state_ != State::PLAYING || frames <= 0) return nullptr;
    volume_now_ += (volume_target_ - volume_now_) * smoothing;
    const float gain_start = gain_now_;
    const float gain_end = gate_open_ ? volume_now_ : 0.0f;
    // Source frames per output frame: 44100 Hz into 48000 Hz at pitch 1 gives 0.91875. Above 1,
    // the inner loop may pull several frames at a time.
    const double step = std::clamp(pitch_, 0.25f, 4.0f) * source_rate() / output_rate;
    const float gain_step = (gain_end - gain_start) / static_cast<float>(frames);
    float gain = gain_start;
    for (int i = 0; i < frames; ++i) {
        gain += gain_step;
        const float f = static_cast<float>(fraction_);
        bus_stereo[2 * i] += (previous_[0] + (next_[0] - previous_[0]) * f) * gain;
        bus_stereo[2 * i + 1] += (previous_[1] + (next_[1] - previous_[1]) * f) * gain;
        fraction_ += step;
        while (fraction_ >= 1.0) {
            previous_[0] = next_[0];
            previous_[1] = next_[1];
            next_source_frame(next_);
            fraction_ -= 1.0;
        }
    }
    gain_now_ = gain_end;
    // The ramp has just reached zero, so the source can change unheard.
    if (!gate_open_) return finish_fade();
    if (frames_after_end_ >= 2) end();  // both interpolation points are past the end
    return nullptr;
}

VorbisStream* MixerVoice::finish_fade() {
    VorbisStream* dropped = nullptr;
    if (staged_) {
        dropped = stream_ != staged_stream_ ? stream_ : nullptr;
        clip_ = staged_clip_;
        stream_ = staged_stream_;
        staged_ = false;
        staged_clip_ = nullptr;
        staged_stream_ = nullptr;
    }
    // The swap comes first, so a load followed by a play restarts the new source.
    if (restart_after_fade_) {
        restart_after_fade_ = false;
        if (!has_source()) {
            end();
            return dropped;
        }
        rewind_source();
        volume_now_ = volume_target_;  // silent now, so the new level can start at once
    }
    switch (after_fade_) {
        // The gain is at zero here, so reopening the gate fades the sound in over the next block.
        case AfterFade::KEEP_PLAYING: gate_open_ = true; break;
        case AfterFade::STOP: end(); break;
        case AfterFade::PAUSE: state_ = State::PAUSED; break;
    }
    return dropped;
}

void MixerVoice::end() {
    state_ = State::IDLE;
    after_fade_ = AfterFade::KEEP_PLAYING;
    restart_after_fade_ = false;
    gate_open_ = false;
    gain_now_ = 0.0f;
    ended_ = true;
}

// Reports an ending once, then clears the flag.
bool MixerVoice::take_ended(std::uint32_t& sequence) {
    if (!ended_) return false;
    ended_ = false;
    sequence = sequence_;
    return true;
}

VorbisStream* MixerVoice::release_stream() {
    VorbisStream* stream = stream_;
    stream_ = nullptr;
    return stream;
}

VorbisStream* MixerVoice::release_staged_stream() {
    VorbisStream* stream = staged_stream_;
    staged_stream_ = nullptr;
    return stream;
}

}  // namespace solvane
