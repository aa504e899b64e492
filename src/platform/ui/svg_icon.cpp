/*
 * Reads a small subset of SVG and paints it into an RGBA texture. load_svg_icon reads the file,
 * parse_svg finds the viewBox and the path elements by plain text search, and parse_svg_path turns
 * path data into contours of on-curve points and cubic control points. rasterise_svg then has
 * FreeType compute the coverage of each path and blends its colour over those before it. Parsing
 * stops at the first error, with an empty result and the reason in `error`.
 */
#include "platform/ui/svg_icon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace solvane::ui {
namespace {

// A cursor over the path data. Spaces and commas are skipped before each look at the text, but
// command() reads with no check of its own, so command_next() must have returned true just before.
class PathReader {
public:
    explicit PathReader(std::string_view d) : d_(d) {}

    void skip() {
        while (i_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[i_])) || d_[i_] == ',')) ++i_;
    }
    bool done() {
        skip();
        return i_ >= d_.size();
    }
    bool command_next() {
        skip();
        return i_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[i_]));
    }
    char command() { return d_[i_++]; }
    bool number(float& out) {
        skip();
        // strtof needs a terminated string, which a string_view does not promise, so up to 64
        // characters are copied. It stops where the number ends, so "10-5" reads as 10 and then
        // -5.
        const std::string part(d_.substr(i_, std::min<std::size_t>(64, d_.size() - i_)));
        char* end = nullptr;
        out = std::strtof(part.c_str(), &end);
        if (end == part.c_str() || !std::isfinite(out)) return false;
        i_ += std::size_t(end - part.c_str());
        return true;
    }
    std::size_t at() const { return i_; }

private:
    std::string_view d_;
    std::size_t i_ = 0;
};

std::string attribute(std::string_view element, std::string_view name) {
    // The leading space keeps `d` from matching the end of `id="`. A missing attribute and an
    // empty one both come back as an empty string.
    const std::string key = " " + std::string(name) + "=\"";
    const auto start = element.find(key);
    if (start == std::string_view::npos) return "";
    const auto from = start + key.size();
    const auto end = element.find('"', from);
    return end == std::string_view::npos ? "" : std::string(element.substr(from, end - from));
}

}  // namespace

std::optional<SvgPath> parse_svg_path(std::string_view d, std::string& error) {
    SvgPath path;
    PathReader r(d);
    glm::vec2 pen(0.0f), start(0.0f);
    char command = 0;
    std::vector<SvgPath::Point>* contour = nullptr;
    auto fail = [&](const std::string& what) {
        error = what + " at character " + std::to_string(r.at()) + " of the path";
        return std::nullopt;
    };
    auto line_to = [&](glm::vec2 p) {
        contour->push_back({p, false});
        pen = p;
    };
    while (!r.done()) {
        // Without a letter the last command repeats: "L1 2 3 4" draws two lines. After a Z there
        // is nothing to repeat, so a bare number fails.
        if (r.command_next()) command = r.command();
        else if (command == 0) return fail("a number before any command");
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        // All points of one command are measured from the pen as it stood when the command began,
        // so base is taken before line_to moves it.
        const glm::vec2 base = relative ? pen : glm::vec2(0.0f);
        const char c = char(std::toupper(static_cast<unsigned char>(command)));
        // No closing point is added, since FreeType joins the last point of a contour to its
        // first.
        if (c == 'Z') {
            pen = start;
            contour = nullptr;
            command = 0;
            continue;
        }
        if (c != 'M' && !contour) {  // drawing straight after a Z starts a contour where it ended
            // Growing `contours` can move its elements, so the pointer is taken anew after each
            // addition.
            path.contours.emplace_back();
            contour = &path.contours.back();
            contour->push_back({pen, false});
            start = pen;
        }
        float v[6];
        const int needed = c == 'M' || c == 'L' ? 2 : c == 'H' || c == 'V' ? 1 : c == 'C' ? 6 : c == 'Q' ? 4 : -1;
        if (needed < 0) return fail(std::string("an unknown command '") + command + "'");
        for (int k = 0; k < needed; ++k)
            if (!r.number(v[k])) return fail("a missing number");
        switch (c) {
            case 'M':
                path.contours.emplace_back();
                contour = &path.contours.back();
                pen = start = base + glm::vec2(v[0], v[1]);
                contour->push_back({pen, false});
                command = relative ? 'l' : 'L';  // further pairs are lines
                break;
            case 'L': line_to(base + glm::vec2(v[0], v[1])); break;
            case 'H': line_to({(relative ? pen.x : 0.0f) + v[0], pen.y}); break;
            case 'V': line_to({pen.x, (relative ? pen.y : 0.0f) + v[0]}); break;
            case 'C':
                contour->push_back({base + glm::vec2(v[0], v[1]), true});
                contour->push_back({base + glm::vec2(v[2], v[3]), true});
                line_to(base + glm::vec2(v[4], v[5]));
                break;
            case 'Q': {  // raised to a cubic with the same curve
                // From (0, 0) by way of (3, 3) to (6, 0), the two control points become (2, 2) and
                // (4, 2). Each curve then has a pair of controls, as the cubic tag in FreeType
                // requires.
                const glm::vec2 q = base + glm::vec2(v[0], v[1]), end = base + glm::vec2(v[2], v[3]);
                contour->push_back({pen + (q - pen) * (2.0f / 3.0f), true});
                contour->push_back({end + (q - end) * (2.0f / 3.0f), true});
                line_to(end);
                break;
            }
            default: break;
        }
    }
    return path;
}

std::optional<SvgIcon> parse_svg(std::string_view doc, std::string& error) {
    SvgIcon icon;
    const auto svg = doc.find("<svg");
    if (svg == std::string_view::npos) {
        error = "no <svg> element";
        return std::nullopt;
    }
    // The size must be above zero because rasterise_svg divides by it.
    std::istringstream box(attribute(doc.substr(svg, doc.find('>', svg) - svg), "viewBox"));
    if (!(box >> icon.origin.x >> icon.origin.y >> icon.size.x >> icon.size.y) || icon.size.x <= 0.0f ||
        icon.size.y <= 0.0f) {
        error = "no usable viewBox";
        return std::nullopt;
    }
    for (std::size_t at = doc.find("<path"); at != std::string_view::npos; at = doc.find("<path", at + 1)) {
        const auto end = doc.find('>', at);
        if (end == std::string_view::npos) {
            error = "an unfinished <path>";
            return std::nullopt;
        }
        const std::string_view element = doc.substr(at, end - at);
        auto path = parse_svg_path(attribute(element, "d"), error);
        if (!path) return std::nullopt;
        const std::string fill = attribute(element, "fill");
        if (!fill.empty()) {
            const auto colour = Color::parse(fill);
            if (!colour) {
                error = "a fill that is not a colour: " + fill;
                return std::nullopt;
            }
            path->fill = *colour;
        }
        const std::string opacity = attribute(element, "fill-opacity");
        // Replaces any alpha that came with the fill, so it has to follow it.
        if (!opacity.empty()) path->fill.a = std::clamp(std::strtof(opacity.c_str(), nullptr), 0.0f, 1.0f);
        icon.paths.push_back(std::move(*path));
    }
    if (icon.paths.empty()) {
        error = "no <path> in the document";
        return std::nullopt;
    }
    return icon;
}

TextureRef rasterise_svg(const SvgIcon& icon, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4, 0);
    FT_Library library = nullptr;
    // If FreeType does not start, the texture is still returned, fully transparent.
    if (FT_Init_FreeType(&library) == 0) {
        // The icon is scaled to fit and centred: 24 by 24 in a 48 by 96 texture gives k = 2 and a
        // margin of 24 above and below.
        const float k = std::min(float(width) / icon.size.x, float(height) / icon.size.y);
        const glm::vec2 margin((float(width) - icon.size.x * k) * 0.5f, (float(height) - icon.size.y * k) * 0.5f);
        std::vector<std::uint8_t> coverage(std::size_t(width) * std::size_t(height));
        for (const SvgPath& path : icon.paths) {
            int points = 0;
            for (const auto& c : path.contours) points += int(c.size());
            if (points == 0) continue;
            FT_Outline outline;
            if (FT_Outline_New(library, FT_UInt(points), FT_Int(path.contours.size()), &outline) != 0) continue;
            int n = 0, contour = 0;
            for (const auto& c : path.contours) {
                for (const SvgPath::Point& p : c) {
                    // Pixels in 26.6 fixed point, y up as FreeType draws.
                    const glm::vec2 px = margin + (p.at - icon.origin) * k;
                    // At 64 units to a pixel, x = 10.5 becomes 672; in a height of 48, y = 10 is
                    // turned to 38 and becomes 2432.
                    outline.points[n].x = FT_Pos(std::lround(px.x * 64.0f));
                    outline.points[n].y = FT_Pos(std::lround((float(height) - px.y) * 64.0f));
                    outline.tags[n] = p.control ? FT_CURVE_TAG_CUBIC : FT_CURVE_TAG_ON;
                    ++n;
                }
                // FreeType wants the index of each contour's last point: contours of 4 and 3
                // points end at 3 and 6.
                outline.contours[contour++] = short(n - 1);
            }
            // The buffer is shared by the paths, so the coverage of the previous one has to go
            // first.
            std::fill(coverage.begin(), coverage.end(), 0);
            FT_Bitmap bitmap{};
            bitmap.rows = unsigned(height);
            bitmap.width = unsigned(width);
            // A positive pitch stores the top row first, and rows without padding let one index
            // serve both coverage and rgba.
            bitmap.pitch = width;
            bitmap.buffer = coverage.data();
            bitmap.num_grays = 256;
            bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
            FT_Outline_Get_Bitmap(library, &outline, &bitmap);
            FT_Outline_Done(library, &outline);
            // Painted over what is there, straight alpha.
            for (std::size_t i = 0; i < coverage.size(); ++i) {
                const float a = float(coverage[i]) / 255.0f * path.fill.a;
                // Skipping uncovered pixels also keeps `out` above zero for the division below.
                if (a <= 0.0f) continue;
                std::uint8_t* px = &rgba[i * 4];
                const float below = float(px[3]) / 255.0f;
                const float out = a + below * (1.0f - a);
                const float channel[3] = {path.fill.r, path.fill.g, path.fill.b};
                for (int ch = 0; ch < 3; ++ch) {
                    const float under = float(px[ch]) / 255.0f;
                    // The colour below counts only by its own alpha, so over an empty pixel the
                    // fill keeps its full colour. Half-opaque white over opaque black gives out =
                    // 1 and mixed = 0.5, stored as 128.
                    const float mixed = (channel[ch] * a + under * below * (1.0f - a)) / out;
                    px[ch] = std::uint8_t(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
                }
                px[3] = std::uint8_t(std::lround(out * 255.0f));
            }
        }
        FT_Done_FreeType(library);
    }
    auto texture = Texture::from_rgba(width, height, std::move(rgba));
    texture->srgb = false;  // the interface draws in the screen's own encoding
    texture->mipmaps = false;
    texture->repeat = false;
    return texture;
}

TextureRef load_svg_icon(const std::string& path, int width, int height, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read icon " + path;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto icon = parse_svg(text.str(), error);
    if (!icon) {
        error = path + ": " + error;
        return nullptr;
    }
    return rasterise_svg(*icon, width, height);
}

}  // namespace solvane::ui
