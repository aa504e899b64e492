// Writes every texture of the street into the build's asset folder: the road, the
// pavement, the earth, the flag and one board for each sign text the street data names.
//   solvane-texture-gen --street assets/v1/street.json --font Fredoka.woff2 --out build/assets/v1
#include <cstdio>
#include <cstring>
#include <string>

#include "flag.h"
#include "ground.h"
#include "sign.h"
#include "sign_list.h"

namespace {

using namespace texture_gen;

constexpr double SIGN_WEIGHT = 640.0;  // Fredoka's axis runs 300–700
constexpr int SIGN_HEIGHT = 128;
constexpr int SIGN_MAX_WIDTH = 2048;
const Rgb LIGHT_LETTERS = Rgb::hex(0xfbf6e9);
const Rgb DARK_LETTERS = Rgb::hex(0x1f2a30);
const Rgb PLAIN_BOARD = Rgb::hex(0xa8322a);  // boards without a shop band

// Reads six hex digits with or without a leading '#'; further digits are dropped, so "#a1b2c3ff"
// reads as a1b2c3. Text that is too short, such as the empty band of a sign without a shop, gives
// the fallback.
Rgb parse_hex(const std::string& text, Rgb fallback) {
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() < 6) return fallback;
    const std::string six = digits.substr(0, 6);
    char* end = nullptr;
    const unsigned long value = std::strtoul(six.c_str(), &end, 16);
    // The parse must reach the end of the six characters; "12xy56" stops at the x and gives the
    // fallback.
    return end && *end == '\0' ? Rgb::hex(static_cast<std::uint32_t>(value)) : fallback;
}

SignStyle style_for(const SignRequest& r) {
    const Rgb board = parse_hex(r.band, PLAIN_BOARD);
    // The weights add up to 1, so luma has the channels' 0 to 1 range. A board of 0.9, 0.6, 0.2
    // gives about 0.64 and takes dark letters.
    const double luma = 0.299 * board.r + 0.587 * board.g + 0.114 * board.b;
    return {board, luma > 0.6 ? DARK_LETTERS : LIGHT_LETTERS, board.scaled(0.62)};
}

bool write(const Canvas& c, const std::string& out, const std::string& name) {
    const std::string path = out + "/" + name + ".png";
    if (c.save_png(path)) return true;
    std::fprintf(stderr, "solvane-texture-gen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string street, font, out;
    // Arguments are read in pairs. An unknown flag is skipped with its value, and a last flag
    // without a value is ignored, which the check below reports if it was needed.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--street") street = argv[i + 1];
        else if (flag == "--font") font = argv[i + 1];
        else if (flag == "--out") out = argv[i + 1];
    }
    if (street.empty() || font.empty() || out.empty()) {
        std::fprintf(stderr, "usage: solvane-texture-gen --street FILE --font FILE --out FOLDER\n");
        return 2;
    }
    std::string error;
    // The street and the font are both loaded before the first picture is written, so a bad input
    // leaves the output folder untouched.
    const auto signs = street_signs(street, error);
    if (!signs) {
        std::fprintf(stderr, "solvane-texture-gen: %s\n", error.c_str());
        return 1;
    }
    auto lettering = Lettering::open(font, SIGN_WEIGHT, error);
    if (!lettering) {
        std::fprintf(stderr, "solvane-texture-gen: %s\n", error.c_str());
        return 1;
    }
    // The chain stops at the first failed write, and later textures are not even painted.
    bool ok = write(road_texture(), out, "road-handheld") && write(earth_texture(), out, "earth") &&
              write(pave_texture(), out, "pave") && write(flag_texture(), out, "flag");
    for (const SignRequest& r : *signs) {
        // Rounds the width to a multiple of 4: an aspect of 3.3 gives 105.6, then 106, then 424
        // px. The limits below mean boards narrower than 1:1 or wider than 16:1 get a picture of a
        // different shape.
        int width = static_cast<int>(SIGN_HEIGHT * r.aspect / 4.0 + 0.5) * 4;
        width = width < SIGN_HEIGHT ? SIGN_HEIGHT : width > SIGN_MAX_WIDTH ? SIGN_MAX_WIDTH : width;
        ok = ok && write(lettering->sign(r.text, width, SIGN_HEIGHT, style_for(r)), out, "sign_" + r.key);
    }
    return ok ? 0 : 1;
}
