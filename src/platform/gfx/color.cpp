/*
 * Parses and blends colours as sRGB channels from 0 to 1 and converts them to linear light.
 */
#include "platform/gfx/color.h"

#include <cmath>

namespace solvane {

Color Color::hex(std::uint32_t rgb, float alpha) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, alpha};
}

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        // Each digit shifts the earlier ones up by four bits; eight digits exactly fill the 32-bit
        // value.
        value = value * 16 + std::uint32_t(digit);
    }
    if (text.size() == 6) return hex(value);
    // The last two digits are the alpha: "ff800080" gives the colour ff8000 and an alpha of
    // 128/255, about 0.5.
    return hex(value >> 8, float(value & 0xff) / 255.0f);
}

Color Color::lightened(float f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
Color Color::darkened(float f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
// A factor of 0 keeps this colour and 1 gives the other; the alpha stays this colour's own.
Color Color::mixed(const Color& o, float f) const {
    return {r + (o.r - r) * f, g + (o.g - g) * f, b + (o.b - b) * f, a};
}

float srgb_to_linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float linear_to_srgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Alpha is coverage, not light, so it passes through unconverted.
glm::vec4 Color::linear() const { return {srgb_to_linear(r), srgb_to_linear(g), srgb_to_linear(b), a}; }

}  // namespace solvane
