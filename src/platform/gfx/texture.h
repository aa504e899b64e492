// An image for materials: RGBA8 pixels; the renderer keeps the GPU copy.
// Colour images are sRGB; data images (signed distances, masks) are read as they are.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace solvane {

class Texture {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows from the top, 4 bytes a pixel
    bool srgb = true;
    bool repeat = true;
    bool mipmaps = true;

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> from_rgba(int width, int height, std::vector<std::uint8_t> pixels);
    // Empty with a message in `error` for a missing or damaged image.
    static std::shared_ptr<Texture> load_png(const std::string& path, std::string& error);

    void changed() { ++version; }
    std::uint64_t version = 0;
    // Expires with the texture: a renderer holding a copy learns that it may free it.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace solvane
