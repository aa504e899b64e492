#include "flag.h"

#include <algorithm>
#include <cmath>

namespace texture_gen {

namespace {

constexpr int W = 256;
constexpr int H = 160;
const Rgb FIELD = Rgb::hex(0x1f7f86);
const Rgb SUN = Rgb::hex(0xf2a43a);
const Rgb BAND = Rgb::hex(0xf6f1e2);
const Rgb DROP = Rgb::hex(0x63c6e8);

// Coverage of a pixel by a shape given as a signed distance (negative inside), in pixels.
double cover(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

}  // namespace

Canvas flag_texture() {
    Canvas c(W, H, FIELD);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // A diagonal sun-orange field under a light band, rising from the hoist.
            const double diagonal = (py - H) + (W - px) * 0.45;
            c.blend(x, y, SUN, cover(-diagonal));
            c.blend(x, y, BAND, cover(std::abs(diagonal + 10.0) - 7.0));
            // The water drop: a circle with a point on top, at the hoist.
            const double cx = 64.0;
            const double cy = 86.0;
            const double r = 24.0;
            const double dx = px - cx;
            const double dy = py - cy;
            double drop = std::sqrt(dx * dx + dy * dy) - r;
            if (dy < 0.0) {
                const double tip = cy - 2.1 * r;  // the point, above the circle
                const double t = std::clamp((py - tip) / (cy - tip), 0.0, 1.0);
                const double half = r * std::sqrt(t) * (1.0 - 0.1 * (1.0 - t));
                drop = std::min(drop, py < tip ? std::hypot(dx, py - tip) : std::abs(dx) - half);
            }
            c.blend(x, y, BAND, cover(drop - 4.0));
            c.blend(x, y, DROP, cover(drop));
            // A light catch on the drop.
            const double gx = px - (cx - 8.0);
            const double gy = py - (cy - 6.0);
            c.blend(x, y, BAND, 0.8 * cover(std::sqrt(gx * gx * 2.2 + gy * gy) - 6.0));
        }
    }
    // The hem along the hoist.
    c.fill_rect(0, 0, 7, H, FIELD.scaled(0.7));
    return c;
}

}  // namespace texture_gen
