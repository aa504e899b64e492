// The sound card, through SDL: opening it starts the audio thread, which pulls every
// block from the mixer; closing it (the destructor) stops that thread before anything
// it reads goes away. The mixer must outlive the device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio/mixer.h"

namespace solvane {

class AudioDevice {
public:
    static std::optional<AudioDevice> open(Mixer& mixer, std::string& error);
    AudioDevice(AudioDevice&& other) noexcept;
    AudioDevice& operator=(AudioDevice&& other) noexcept;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    const std::string& driver() const { return driver_; }

private:
    AudioDevice(std::uint32_t id, std::string driver) : id_(id), driver_(std::move(driver)) {}
    void close();

    std::uint32_t id_ = 0;
    std::string driver_;
};

}  // namespace solvane
