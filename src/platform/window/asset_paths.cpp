/*
 * Finds assets and fonts by trying to open them, and reads whole files through SDL. A missing file
 * comes back as an empty path or no value rather than an exception, and font loading gathers its
 * failures as lines of text for the caller to show.
 */
#include "platform/window/asset_paths.h"

#include <SDL.h>

#include <cstdint>

namespace solvane {
namespace {

bool exists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace

std::string executable_folder() {
    char* base = SDL_GetBasePath();
    // SDL cannot tell the folder on every platform; otherwise the string is SDL's to allocate and
    // ours to free.
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::optional<std::string> read_asset(const std::string& path, std::size_t max_bytes) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    const Sint64 size = SDL_RWsize(file);
    std::optional<std::string> contents;
    // SDL gives a negative size when it cannot tell, so that is tested before the cast to
    // unsigned, where -1 would become a huge number.
    if (size >= 0 && std::uint64_t(size) <= max_bytes) {
        contents.emplace(std::size_t(size), '\0');
        // A short read counts as a failure, while an empty file succeeds with an empty string.
        if (size > 0 && SDL_RWread(file, contents->data(), 1, std::size_t(size)) != std::size_t(size)) contents.reset();
    }
    SDL_RWclose(file);
    return contents;
}

std::string asset_path(const std::string& relative) {
    // The first root holding the file wins; with no known executable folder the first root is the
    // relative "assets/".
    for (const std::string& root : {executable_folder() + "assets/", std::string(SOLVANE_SOURCE_ASSETS) + "/"})
        if (exists(root + relative)) return root + relative;
    return "";
}

std::string font_file(FontFamily family) {
    const std::string npm = std::string(SOLVANE_FONT_DIR) + "/node_modules/@fontsource-variable/";
    std::string path;
    switch (family) {
        case FontFamily::FREDOKA: path = npm + "fredoka/files/fredoka-latin-wght-normal.woff2"; break;
        case FontFamily::NUNITO: path = npm + "nunito/files/nunito-latin-wght-normal.woff2"; break;
        case FontFamily::SYMBOLS: path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; break;
    }
    return exists(path) ? path : "";
}

std::shared_ptr<Font> load_family_font(FontFamily family, float weight, std::string& problems,
                                       std::shared_ptr<GlyphAtlas> atlas) {
    const std::string path = font_file(family);
    if (path.empty()) {
        problems += "fonts are not installed (run scripts/setup.sh): texts are left out\n";
        return nullptr;
    }
    std::string error;
    // An absent symbol font passes an empty fallback path here and adds no line of its own to the
    // problems.
    auto font = Font::load(path, weight, font_file(FontFamily::SYMBOLS), error, std::move(atlas));
    if (!font) problems += error + "\n";
    return font;
}

}  // namespace solvane
