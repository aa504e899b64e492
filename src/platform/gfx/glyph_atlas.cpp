/*
 * Packs glyph bitmaps into one square texture in rows: each glyph goes to the right of the last,
 * and when the width runs out a new row starts below the tallest glyph of the row before. A
 * successful placement returns the texture coordinates of the glyph's box and marks the texture
 * changed, so its GPU copy is sent again.
 */
#include "platform/gfx/glyph_atlas.h"

#include <algorithm>
#include <vector>

namespace solvane {

GlyphAtlas::GlyphAtlas() {
    texture_ = Texture::from_rgba(SIZE, SIZE, std::vector<std::uint8_t>(std::size_t(SIZE) * SIZE * 4, 0));
    texture_->srgb = false;
    texture_->mipmaps = false;
    texture_->repeat = false;
}

bool GlyphAtlas::place(const std::uint8_t* distances, int w, int h, int pitch, glm::vec2& uv_lower,
                       glm::vec2& uv_upper) {
    if (w <= 0 || h <= 0 || w + 2 > SIZE) return false;
    // The extra 1 leaves an empty texel between neighbours, so linear filtering does not blend one
    // glyph into another.
    if (shelf_x_ + w + 1 > SIZE) {
        shelf_x_ = 1;
        shelf_y_ += shelf_height_ + 1;
        shelf_height_ = 0;
    }
    if (shelf_y_ + h + 1 > SIZE) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v = distances[y * pitch + x];
            std::uint8_t* px = &texture_->pixels[(std::size_t(shelf_y_ + y) * SIZE + std::size_t(shelf_x_ + x)) * 4];
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    uv_lower = {float(shelf_x_) / SIZE, float(shelf_y_) / SIZE};
    uv_upper = {float(shelf_x_ + w) / SIZE, float(shelf_y_ + h) / SIZE};
    shelf_x_ += w + 1;
    shelf_height_ = std::max(shelf_height_, h);
    texture_->changed();
    return true;
}

}  // namespace solvane
