/*
 * Checks an address before SDL hands it to the system browser; a refused address never reaches
 * SDL.
 */
#include "platform/device/web_browser.h"

#include <SDL.h>

namespace solvane {
namespace {

bool starts_with_letters(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool safe_web_address(std::string_view address) {
    std::string_view rest;
    if (starts_with_letters(address, "https://")) rest = address.substr(8);
    else if (starts_with_letters(address, "http://")) rest = address.substr(7);
    else return false;
    const std::size_t host_end = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, host_end);
    if (host.empty() || host.find('@') != std::string_view::npos) return false;  // no hidden user part
    for (const char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
        if (std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) return false;
    }
    return true;
}

bool SdlWebBrowser::open(const std::string& address, std::string& error) {
    if (!safe_web_address(address)) {
        error = "not a plain http or https address, so it is not opened";
        return false;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        error = std::string("no browser opened ") + address + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace solvane
