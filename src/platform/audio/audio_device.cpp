/*
 * Opens SDL's default output for a mixer and returns a move-only owner of the device id. SDL then
 * calls fill with the mixer as user data, and fill turns the byte count into stereo float frames
 * for render. A non-zero id stands for one open device and one reference on SDL's audio subsystem;
 * close gives back both.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <cstring>

namespace solvane {

namespace {
constexpr int DEVICE_BUFFER_FRAMES = 1024;  // ~21 ms at 48 kHz: low latency, few wake-ups

void SDLCALL fill(void* mixer, Uint8* stream, int bytes) {
    // A frame is two 4-byte floats, so 1024 frames arrive as 8192 bytes.
    static_cast<Mixer*>(mixer)->render(reinterpret_cast<float*>(stream),
                                       static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}
}  // namespace

std::optional<AudioDevice> AudioDevice::open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio could not start: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioSpec wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.freq = mixer.output_rate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = DEVICE_BUFFER_FRAMES;
    wanted.callback = fill;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained;
    // No changes allowed: SDL converts to whatever the card wants, the mixer always sees its own format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        // No AudioDevice exists yet to undo the init in its destructor, so this path does it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL opens devices paused; the callback starts running after this call.
    SDL_PauseAudioDevice(id, 0);
    return AudioDevice(id, driver != nullptr ? driver : "");
}

AudioDevice::AudioDevice(AudioDevice&& other) noexcept : id_(other.id_), driver_(std::move(other.driver_)) {
    // Zero makes close do nothing for the moved-from object.
    other.id_ = 0;
}

AudioDevice& AudioDevice::operator=(AudioDevice&& other) noexcept {
    if (this != &other) {
        close();
        id_ = other.id_;
        driver_ = std::move(other.driver_);
        other.id_ = 0;
    }
    return *this;
}

AudioDevice::~AudioDevice() { close(); }

void AudioDevice::close() {
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    id_ = 0;
}

}  // namespace solvane
