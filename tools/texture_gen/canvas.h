// An RGBA picture the generators paint into, with the few operations they share:
// blending, seamless noise and writing a PNG that is the same byte for byte on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace texture_gen {

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    static Rgb hex(std::uint32_t rgb);
    Rgb scaled(double f) const { return {r * f, g * f, b * f}; }
    Rgb mixed(const Rgb& o, double f) const { return {r + (o.r - r) * f, g + (o.g - g) * f, b + (o.b - b) * f}; }
};

class Canvas {
public:
    Canvas(int width, int height, Rgb fill);

    int width() const { return width_; }
    int height() const { return height_; }

    Rgb get(int x, int y) const;
    void set(int x, int y, Rgb c);
    // Lays `c` over the pixel with coverage `alpha` in [0, 1]; x and y wrap, so a tiling
    // texture can be painted across its edges.
    void blend(int x, int y, Rgb c, double alpha);
    void fill_rect(double x0, double y0, double x1, double y1, Rgb c, double alpha = 1.0);

    bool save_png(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<double> pixels_;  // r, g, b per pixel, 0..1
};

// A fixed hash of three integers to [0, 1): the generators' only source of chance.
double hash01(int x, int y, int seed);

// Value noise that tiles with the given periods (in cells), smooth between cells.
double tile_noise(double x, double y, int period_x, int period_y, int seed);

// Several octaves of tile_noise, each twice as fine and half as strong; about 0..1.
double tile_fractal(double x, double y, int period_x, int period_y, int octaves, int seed);

}  // namespace texture_gen
