// Our vector icons: the paths of a small SVG document (the commands M L H V C Q Z, absolute and
// relative, each path with a fill colour and opacity), rasterised into a texture at the size it
// is shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gfx/color.h"
#include "platform/gfx/texture.h"

namespace solvane::ui {

struct SvgPath {
    // Closed contours; each point is on the curve or a cubic control point (every curve is cubic).
    struct Point {
        glm::vec2 at;
        bool control = false;
    };
    std::vector<std::vector<Point>> contours;
    Color fill = Color::hex(0x000000);
};

struct SvgIcon {
    glm::vec2 origin{0.0f}, size{0.0f};  // the view box
    std::vector<SvgPath> paths;
};

// The path data of one `d` attribute; empty with a message in `error` for a bad command or number.
std::optional<SvgPath> parse_svg_path(std::string_view d, std::string& error);
// A whole document: its view box and every <path>; empty with a message for anything it cannot read.
std::optional<SvgIcon> parse_svg(std::string_view document, std::string& error);
// Coverage by FreeType's outline rasteriser, the paths painted in order, fitted into
// width × height with the aspect kept and centred.
TextureRef rasterise_svg(const SvgIcon& icon, int width, int height);
// Reads and rasterises a file; empty with a message for a missing or damaged one.
TextureRef load_svg_icon(const std::string& path, int width, int height, std::string& error);

}  // namespace solvane::ui
