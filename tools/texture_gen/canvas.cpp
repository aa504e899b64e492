/*
 * A small drawing surface for textures that repeat without a seam, together with the noise to fill
 * them. Pixels are kept as floating-point colours and turned into bytes only when saved, so
 * repeated blending does not pile up rounding. Coordinates wrap round at the edges in both drawing
 * and noise, so what leaves one side comes in at the opposite one. The noise depends only on its
 * arguments, so the same seed gives the same picture.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image_write.h>

namespace texture_gen {

namespace {

// In C++ the remainder takes the sign of v, so -1 % 8 is -1 and needs 8 added to become 7. m must
// be positive.
int wrap(int v, int m) {
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// An S-curve from 0 to 1 that is flat at both ends, so neighbouring noise cells meet without a
// visible crease.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// Clamps first, then rounds to the nearest: 0.5 becomes 127.5 and then 128.
std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

// Reads 0xRRGGBB: 0xff8000 gives 1.0, about 0.502 and 0.0.
Rgb Rgb::hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Canvas::Canvas(int width, int height, Rgb fill) : width_(width), height_(height), pixels_(3u * width * height) {
    for (int i = 0; i < width * height; ++i) {
        pixels_[3 * i] = fill.r;
        pixels_[3 * i + 1] = fill.g;
        pixels_[3 * i + 2] = fill.b;
    }
}

// Coordinates outside the canvas are valid here and in set: x = -1 is the last column.
Rgb Canvas::get(int x, int y) const {
    const std::size_t i = 3u * (wrap(y, height_) * width_ + wrap(x, width_));
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void Canvas::set(int x, int y, Rgb c) {
    const std::size_t i = 3u * (wrap(y, height_) * width_ + wrap(x, width_));
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
}

// An alpha of zero or less leaves the pixel alone, and one above 1 counts as 1, so the mix never
// overshoots the colour.
void Canvas::blend(int x, int y, Rgb c, double alpha) {
    if (alpha <= 0.0) return;
    set(x, y, get(x, y).mixed(c, std::min(alpha, 1.0)));
}

void Canvas::fill_rect(double x0, double y0, double x1, double y1, Rgb c, double alpha) {
    // Edges are covered by the fraction of the pixel inside, so thin lines stay smooth.
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
        // The height of the pixel row that lies inside the rectangle. The same sum across, for x
        // from 1.25 to 3.5, gives 0.75, 1 and 0.5 for pixels 1, 2 and 3. The two are multiplied
        // into the alpha.
        const double cy = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
            const double cx = std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x));
            blend(x, y, c, alpha * cx * cy);
        }
    }
}

bool Canvas::save_png(const std::string& path) const {
    std::vector<std::uint8_t> bytes(4u * width_ * height_);
    for (int i = 0; i < width_ * height_; ++i) {
        bytes[4 * i] = to_byte(pixels_[3 * i]);
        bytes[4 * i + 1] = to_byte(pixels_[3 * i + 1]);
        bytes[4 * i + 2] = to_byte(pixels_[3 * i + 2]);
        bytes[4 * i + 3] = 255;
    }
    // The last argument is the length of a row in bytes. stb returns 0 on failure, which becomes
    // false.
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

double hash01(int x, int y, int seed) {
    // Unsigned arithmetic lets the products wrap by definition, and negative coordinates convert
    // the same way everywhere.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The upper 24 bits divided by 2^24, so the result can be 0 but stays below 1.
    return (h >> 8) / 16777216.0;
}

// Blends the hashes of the four surrounding grid points. Wrapping the points makes the pattern
// repeat: with period_x 4, x = 3.5 lies between points 3 and 0. Both periods must be positive.
double tile_noise(double x, double y, int period_x, int period_y, int seed) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = smooth(x - ix);
    const double fy = smooth(y - iy);
    auto corner = [&](int cx, int cy) { return hash01(wrap(cx, period_x), wrap(cy, period_y), seed); };
    const double top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * fx;
    const double bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

// Adds layers of noise, each twice as fine and half as strong. The periods double along with the
// coordinates, so every layer still repeats over the original tile.
double tile_fractal(double x, double y, int period_x, int period_y, int octaves, int seed) {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // Each layer gets its own seed, so that the layers do not repeat one another's pattern.
        sum += weight * tile_noise(x, y, period_x, period_y, seed + 101 * o);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        period_x *= 2;
        period_y *= 2;
        weight *= 0.5;
    }
    // Brings the sum back to the range of a single layer; three octaves weigh 0.5 + 0.25 + 0.125 =
    // 0.875. At least one octave is needed, or this divides zero by zero.
    return sum / total;
}

}  // namespace texture_gen
