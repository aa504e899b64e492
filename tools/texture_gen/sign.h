// Shop sign boards: the sign's wording lettered in Fredoka on a painted board.
#pragma once

#include <memory>
#include <string>

#include "canvas.h"

namespace texture_gen {

struct SignStyle {
    Rgb board;
    Rgb letters;
    Rgb frame;
};

// FreeType face of the lettering font, weight set once; closed with the object.
class Lettering {
public:
    // Nothing when the font cannot be opened or has no weight axis.
    static std::unique_ptr<Lettering> open(const std::string& font_path, double weight, std::string& error);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // The board `width` × `height` pixels with `text` centred on it, as large as fits.
    Canvas sign(const std::string& text, int width, int height, const SignStyle& style);

private:
    Lettering() = default;
    double text_width(const std::string& text, int pixel_size);
    void draw_text(Canvas& c, const std::string& text, int pixel_size, double x, double baseline, Rgb colour,
                   double alpha);

    struct Library;
    std::unique_ptr<Library> ft_;
};

}  // namespace texture_gen
