// The mixer together with the sound card that plays it, declared in the one safe order:
// the card's audio thread stops before the mixer it reads is destroyed. Without a card
// the game runs silent and `error` says why.
#pragma once

#include <optional>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"

namespace solvane {

class AudioOutput {
public:
    AudioOutput() : device_(AudioDevice::open(mixer_, error_)) {}

    Mixer& mixer() { return mixer_; }
    bool has_device() const { return device_.has_value(); }
    const std::string& error() const { return error_; }

private:
    Mixer mixer_;
    std::string error_;
    std::optional<AudioDevice> device_;  // last, so it closes first
};

}  // namespace solvane
