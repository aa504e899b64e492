/*
 * Finds a device that can rumble when constructed, keeps it open, and plays each buzz on it at a
 * fixed strength.
 */
#include "platform/device/vibration.h"

#include <SDL.h>

#include <cstring>

namespace solvane {

bool handheld_device() {
    const char* platform = SDL_GetPlatform();
    return std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0;
}

SdlHaptics::SdlHaptics() : subsystem_(SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    if (!subsystem_) return;
    // The search ends at the first device kept; a device that opens but cannot rumble is closed
    // again before the next is tried.
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) device_ = haptic;
        else SDL_HapticClose(haptic);
    }
}

SdlHaptics::~SdlHaptics() {
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::vibrate(int milliseconds) {
    if (device_ && milliseconds > 0) SDL_HapticRumblePlay(device_, STRENGTH, Uint32(milliseconds));
}

}  // namespace solvane
