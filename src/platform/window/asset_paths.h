// Where asset files and fonts are found: beside the executable first ("assets/…" next to it,
// as a packaged game has them), then the source tree's assets for builds run in place.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/font.h"

namespace solvane {

// The folder of the game's executable, ending in "/", or empty when it is not known.
std::string executable_folder();

// The path of an asset by its name under assets/, or empty when no copy exists.
std::string asset_path(const std::string& relative);

enum class FontFamily { FREDOKA, NUNITO, SYMBOLS };
// The font file of a family, or empty when it is not installed.
std::string font_file(FontFamily family);
// A family's font at a weight with the symbol fallback, on the given atlas (a new one without);
// empty, with a line added to `problems`, when it is not installed or cannot be read.
std::shared_ptr<Font> load_family_font(FontFamily family, float weight, std::string& problems,
                                       std::shared_ptr<GlyphAtlas> atlas = nullptr);

}  // namespace solvane
