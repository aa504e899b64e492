// Colours as the art gives them: sRGB channels 0..1 with straight alpha. The renderer
// turns them into linear light once, when they reach the GPU.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace solvane {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static Color hex(std::uint32_t rgb, float alpha = 1.0f);
    // "#rrggbb" or "rrggbb" (also with a trailing alpha pair); empty for anything else.
    static std::optional<Color> parse(std::string_view text);

    Color lightened(float f) const;
    Color darkened(float f) const;
    Color mixed(const Color& other, float f) const;
    Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

    glm::vec4 linear() const;  // rgb in linear light, alpha unchanged

    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

float srgb_to_linear(float channel);
float linear_to_srgb(float channel);

}  // namespace solvane
