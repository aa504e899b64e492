// Where asset files and fonts are found: beside the executable first ("assets/…" next to it,
// as a packaged game has them), then the source tree's assets for builds run in place.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/font.h"

namespace solvane {

inline constexpr std::size_t MAX_ASSET_BYTES = 64u << 20;  // far above any model, texture or sound we ship

// The folder of the game's executable, ending in "/", or empty when it is not known.
std::string executable_folder();

// The path of an asset by its name under assets/, or empty when no copy exists.
std::string asset_path(const std::string& relative);

// The whole of an asset file, read through SDL so that the same path also reaches an Android
// app's packaged assets; nothing when it cannot be read or is larger than `max_bytes`.
std::optional<std::string> read_asset(const std::string& path, std::size_t max_bytes = MAX_ASSET_BYTES);

enum class FontFamily { FREDOKA, NUNITO, SYMBOLS };
// The font file of a family, or empty when it is not installed.
std::string font_file(FontFamily family);
// A family's font at a weight with the symbol fallback, on the given atlas (a new one without);
// empty, with a line added to `problems`, when it is not installed or cannot be read.
std::shared_ptr<Font> load_family_font(FontFamily family, float weight, std::string& problems,
                                       std::shared_ptr<GlyphAtlas> atlas = nullptr);

}  // namespace solvane
