// One texture of signed-distance glyphs shared by every font, so the 3D labels and the whole
// interface draw their text from one image (and the interface in one batch).
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/gfx/texture.h"

namespace solvane {

class GlyphAtlas {
public:
    static constexpr int SIZE = 2048;
    static constexpr int EM_PIXELS = 48;  // rendered size of one em
    static constexpr int SPREAD = 12;     // pixels of distance on each side of an edge

    GlyphAtlas();
    // Copies a bitmap of distances in; false (nothing placed) when the atlas is full.
    bool place(const std::uint8_t* distances, int width, int height, int pitch, glm::vec2& uv_lower,
               glm::vec2& uv_upper);
    const TextureRef& texture() const { return texture_; }
    // How far a distance value of the atlas moves per em of real distance.
    static constexpr float value_per_em() { return float(EM_PIXELS) / float(2 * SPREAD); }

private:
    TextureRef texture_;
    int shelf_x_ = 1, shelf_y_ = 1, shelf_height_ = 0;
};

}  // namespace solvane
