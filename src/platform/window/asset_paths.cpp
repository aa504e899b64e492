#include "platform/window/asset_paths.h"

#include <SDL.h>

#include <fstream>

namespace solvane {
namespace {

bool exists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

std::string executable_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::string asset_path(const std::string& relative) {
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
    auto font = Font::load(path, weight, font_file(FontFamily::SYMBOLS), error, std::move(atlas));
    if (!font) problems += error + "\n";
    return font;
}

}  // namespace solvane
