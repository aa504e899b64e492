/*
 * Passes text to and from the SDL clipboard, with each call depending on whether the constructor
 * could start the video subsystem.
 */
#include "platform/device/clipboard.h"

#include <SDL.h>

namespace solvane {

SdlClipboard::SdlClipboard() : video_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

SdlClipboard::~SdlClipboard() {
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlClipboard::set_text(const std::string& text, std::string& error) {
    if (!video_) {
        error = "no clipboard without a display";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = std::string("the clipboard refused the text: ") + SDL_GetError();
        return false;
    }
    return true;
}

std::string SdlClipboard::text() {
    if (!video_) return {};
    char* text = SDL_GetClipboardText();  // never null; empty when there is nothing
    std::string copy = text ? text : "";
    // SDL allocates the returned text for the caller, so it is copied first and then given back
    // through SDL's own allocator.
    SDL_free(text);
    return copy;
}

}  // namespace solvane
