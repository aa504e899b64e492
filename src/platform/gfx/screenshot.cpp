/*
 * Checks that a pixel buffer matches its stated size, then lets stb encode it as a PNG.
 */
#include "platform/gfx/screenshot.h"

#include <stb/stb_image_write.h>

namespace solvane {

bool write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
               std::string& error) {
    // Four bytes per pixel, counted in size_t because an int product could overflow.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace solvane
