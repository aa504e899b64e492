// The web game's app icons, drawn from our heart at the sizes browsers ask an installable page
// for: the heart alone on a clear square, and a "maskable" one on the game's background with the
// heart inside the circle a launcher may cut it to.
//   solvane-icon-gen --heart assets/solvane_heart.svg --out DIR
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/posix_files.h"
#include "platform/gfx/color.h"
#include "platform/gfx/screenshot.h"
#include "platform/ui/svg_icon.h"

namespace {

const solvane::Color BACKGROUND = solvane::Color::hex(0x1b2a3a);  // the page's, and the manifest's
constexpr float PLAIN_FILL = 0.92f;     // of the side: a little air around the heart
constexpr float MASKABLE_FILL = 0.62f;  // inside the 80 % circle of the safe zone, with a margin

struct Icon {
    const char* name;
    int side;
    bool maskable;
};
constexpr Icon ICONS[] = {{"icon-192.png", 192, false}, {"icon-512.png", 512, false},
                          {"icon-maskable-512.png", 512, true}};

// The heart centred on a square of `side` pixels, covering `fill` of it, on the game's background
// when `opaque` and on a clear square otherwise (straight alpha either way).
std::vector<std::uint8_t> draw(const solvane::ui::SvgIcon& heart, int side, float fill, bool opaque) {
    const int inner = int(float(side) * fill + 0.5f);
    const auto drawn = solvane::ui::rasterise_svg(heart, inner, inner);
    std::vector<std::uint8_t> rgba(std::size_t(side) * std::size_t(side) * 4, 0);
    if (opaque) {
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = std::uint8_t(BACKGROUND.r * 255.0f + 0.5f);
            rgba[i + 1] = std::uint8_t(BACKGROUND.g * 255.0f + 0.5f);
            rgba[i + 2] = std::uint8_t(BACKGROUND.b * 255.0f + 0.5f);
            rgba[i + 3] = 255;
        }
    }
    const int offset = (side - inner) / 2;
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            const std::uint8_t* from = &drawn->pixels[(std::size_t(y) * std::size_t(inner) + std::size_t(x)) * 4];
            std::uint8_t* to = &rgba[(std::size_t(y + offset) * std::size_t(side) + std::size_t(x + offset)) * 4];
            const float a = float(from[3]) / 255.0f;
            for (int c = 0; c < 3; ++c) to[c] = std::uint8_t(float(from[c]) * a + float(to[c]) * (1.0f - a) + 0.5f);
            to[3] = std::uint8_t(float(from[3]) + float(to[3]) * (1.0f - a) + 0.5f);
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    std::string heart_file, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--heart") == 0) heart_file = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    }
    if (heart_file.empty() || out.empty()) {
        std::fprintf(stderr, "usage: solvane-icon-gen --heart FILE.svg --out DIR\n");
        return 2;
    }
    constexpr std::size_t LARGEST_ICON = 1 << 16;
    solvane::PosixFiles disk;
    const auto text = disk.read(heart_file, LARGEST_ICON);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read (missing, unreadable or over 64 KB)\n", heart_file.c_str());
        return 1;
    }
    std::string error;
    const auto heart = solvane::ui::parse_svg(*text, error);
    if (!heart) {
        std::fprintf(stderr, "%s: %s\n", heart_file.c_str(), error.c_str());
        return 1;
    }
    for (const Icon& icon : ICONS) {
        const auto rgba = draw(*heart, icon.side, icon.maskable ? MASKABLE_FILL : PLAIN_FILL, icon.maskable);
        if (!solvane::write_png(out + "/" + icon.name, icon.side, icon.side, rgba, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
