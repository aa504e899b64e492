// Short buzzes for crashes, power-ups and risky items, on a device that can vibrate.
#pragma once

struct _SDL_Haptic;

namespace solvane {

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate(int milliseconds) = 0;
};

// Whether the game runs on a phone or a tablet, where a buzz is felt in the hand.
bool handheld_device();

// The first haptic device SDL finds that can rumble (a phone's vibrator, a game pad); without one
// every buzz is silently dropped. Owns the device and the haptic subsystem for its lifetime.
class SdlHaptics final : public Vibration {
public:
    static constexpr float STRENGTH = 0.8f;

    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool available() const { return device_ != nullptr; }
    void vibrate(int milliseconds) override;

private:
    bool subsystem_ = false;
    ::_SDL_Haptic* device_ = nullptr;
};

}  // namespace solvane
