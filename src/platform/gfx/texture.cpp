/*
 * Makes textures from pixels in memory or from an image file, which load_png reads, decodes and
 * hands to from_rgba.
 */
#include "platform/gfx/texture.h"

#include <stb/stb_image.h>

#include "platform/window/asset_paths.h"

namespace solvane {

std::shared_ptr<Texture> Texture::from_rgba(int width, int height, std::vector<std::uint8_t> pixels) {
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    t->pixels = std::move(pixels);
    return t;
}

std::shared_ptr<Texture> Texture::load_png(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    const auto file = read_asset(path);
    if (!file) {
        error = "cannot read image " + path;
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, which the size below relies on;
    // `channels` only receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file->data()), int(file->size()), &w, &h,
                                          &channels, 4);
    if (!data) {
        error = "cannot read image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    // Copied because stb's buffer must be released with stbi_image_free.
    std::vector<std::uint8_t> pixels(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return from_rgba(w, h, std::move(pixels));
}

}  // namespace solvane
