/*
 * Builds three pictures in the same two stages: a loop sets each pixel from noise, then blend and
 * fill_rect lay details over it. The loop has to come first, because set replaces what is there.
 * Chance comes only from hash01 and the tile noise, and each effect passes its own seed number, so
 * a new effect needs an unused one to avoid repeating another's pattern. Noise periods are the
 * picture size divided by the cell size, which makes opposite edges meet. The road is measured in
 * metres and converted to pixels; the earth and the paving work in pixels directly.
 */
#include "ground.h"

#include <algorithm>
#include <cmath>

namespace texture_gen {

namespace {

// Road: texture x runs across the road, y along it.
constexpr int ROAD_W = 512;
constexpr int ROAD_H = 512;
constexpr double ROAD_WIDTH_M = 10.53;
constexpr double ROAD_LENGTH_M = 7.0;
// Dividers lie half a lane from the centre, at 1.05 m either side, and edge lines one and a half
// lanes out, at 3.15 m.
constexpr double LANE = 2.1;
constexpr double DASH_M = 2.0;          // two dashes in one tile
// Must divide ROAD_LENGTH_M evenly. With 7 / 3.5 the 1.5 m gap after the second dash runs on
// correctly into the next tile.
constexpr double DASH_PERIOD_M = 3.5;
constexpr double DIVIDER_WIDTH_M = 0.13;
constexpr double EDGE_WIDTH_M = 0.11;
const Rgb ASPHALT = Rgb::hex(0x6b6a66);
const Rgb PATCH = Rgb::hex(0x55544f);
const Rgb MARKING = Rgb::hex(0xf4f1e6);
const Rgb GUTTER = Rgb::hex(0x4c4a45);

const Rgb SOIL = Rgb::hex(0xa06c4c);
const Rgb SOIL_DARK = Rgb::hex(0x7a4f37);
const Rgb PEBBLE = Rgb::hex(0xae8f72);
const Rgb DRY_GRASS = Rgb::hex(0xa39a55);

const Rgb SLAB = Rgb::hex(0xc9c4ba);
const Rgb GROUT = Rgb::hex(0x8d877c);
const Rgb STAIN = Rgb::hex(0x8f8a80);

// The two axes have different scales: about 48.6 px per metre across, but 73.1 along. Zero is the
// middle of the road here and the top of the tile in road_px_y.
double road_px_x(double metres_from_centre) { return ROAD_W / 2.0 + metres_from_centre * ROAD_W / ROAD_WIDTH_M; }
double road_px_y(double metres) { return metres * ROAD_H / ROAD_LENGTH_M; }

// How much of a painted line survives at a pixel: old paint wears through in patches.
double wear(int x, int y, int seed) {
    const double n = tile_fractal(x / 16.0, y / 16.0, ROAD_W / 16, ROAD_H / 16, 3, seed);
    // Noise below about 0.28 leaves the paint whole, 0.5 gives 0.8 and 1 gives 0.35, the floor
    // that keeps a worn line visible.
    return std::clamp(1.25 - 0.9 * n, 0.35, 1.0);
}

void paint_line(Canvas& c, double centre_m, double width_m, double y0_m, double y1_m, int seed) {
    const double x0 = road_px_x(centre_m - width_m / 2);
    const double x1 = road_px_x(centre_m + width_m / 2);
    const double y0 = road_px_y(y0_m);
    const double y1 = road_px_y(y1_m);
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
        // The share of this pixel row that the line covers, so edges falling between pixels come
        // out soft. The left divider spans x 201.79 to 208.11: column 201 gets 0.21 of the paint,
        // the columns between get it in full, and column 208 gets 0.11.
        const double cy = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
            const double cx = std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x));
            c.blend(x, y, MARKING, 0.92 * cx * cy * wear(x, y, seed));
        }
    }
}

// A hairline crack as a short random walk.
void crack(Canvas& c, double x, double y, int steps, int seed, Rgb colour, double strength) {
    // The seed alone fixes the heading and the turns, so two cracks with the same seed have the
    // same course wherever they start.
    double dir = hash01(seed, 1, 77) * 6.2831853;
    for (int i = 0; i < steps; ++i) {
        // Turns at most 0.175 radians, about 10 degrees, per one-pixel step, which keeps the line
        // wandering without doubling back sharply.
        dir += (hash01(seed, i, 78) - 0.5) * 0.35;
        x += std::cos(dir);
        y += std::sin(dir);
        c.blend(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), colour, strength);
    }
}

}  // namespace

Canvas road_texture() {
    Canvas c(ROAD_W, ROAD_H, ASPHALT);
    for (int y = 0; y < ROAD_H; ++y) {
        for (int x = 0; x < ROAD_W; ++x) {
            const double broad = tile_fractal(x / 64.0, y / 64.0, ROAD_W / 64, ROAD_H / 64, 4, 11);
            const double grain = hash01(x, y, 12);
            // The broad noise moves the shade between about 0.88 and 1.10; the grain adds at most
            // 0.04 either way before the rare light and dark specks.
            double shade = 0.88 + 0.22 * broad + 0.08 * (grain - 0.5);
            if (grain > 0.985) shade += 0.18;  // light aggregate
            if (grain < 0.02) shade -= 0.14;   // dark pits
            c.set(x, y, ASPHALT.scaled(shade));
        }
    }
    // Wheel tracks: tyres polish two darker bands in every lane.
    for (int lane = -1; lane <= 1; ++lane) {
        for (const double track : {-0.55, 0.55}) {
            const double centre = road_px_x(lane * LANE + track);
            for (int x = static_cast<int>(centre - 14); x <= static_cast<int>(centre + 14); ++x) {
                const double d = std::abs(x - centre) / 14.0;
                // Strength falls with the square of the distance from the track's middle: 0.28 at
                // the centre, 0.21 at 7 px.
                for (int y = 0; y < ROAD_H; ++y) c.blend(x, y, ASPHALT.scaled(0.78), 0.28 * (1.0 - d * d));
            }
        }
    }
    // Repaired patches: darker rectangles with a crisp edge.
    for (int i = 0; i < 5; ++i) {
        // The second argument of hash01 selects the property (position, width, height), so these
        // vary independently for one patch.
        const double px = 40 + hash01(i, 0, 21) * (ROAD_W - 120);
        const double py = hash01(i, 1, 21) * ROAD_H;
        const double w = 30 + hash01(i, 2, 21) * 60;
        const double h = 24 + hash01(i, 3, 21) * 70;
        c.fill_rect(px, py, px + w, py + h, PATCH, 0.3);
        c.fill_rect(px, py, px + w, py + 1.5, PATCH.scaled(0.8), 0.35);
    }
    for (int i = 0; i < 9; ++i) crack(c, hash01(i, 4, 22) * ROAD_W, hash01(i, 5, 22) * ROAD_H, 60, 300 + i, GUTTER, 0.6);
    // Gutters along both kerbs.
    for (const int side : {-1, 1}) {
        const double inner = road_px_x(side * (ROAD_WIDTH_M / 2 - 0.32));
        const double outer = road_px_x(side * ROAD_WIDTH_M / 2);
        // On the left side the outer edge has the smaller x, hence the min and max. Each strip is
        // about 15.6 px wide.
        c.fill_rect(std::min(inner, outer), 0, std::max(inner, outer), ROAD_H, GUTTER, 0.55);
    }
    // Lane dividers, dashed; solid edge lines outside the running lanes.
    for (const int side : {-1, 1}) {
        // Painted last, so the markings lie over patches, cracks and gutters. Dashes run from 0.4
        // to 2.4 m and from 3.9 to 5.9 m, clear of the tile's ends.
        for (double start = 0.0; start < ROAD_LENGTH_M; start += DASH_PERIOD_M)
            paint_line(c, side * LANE / 2, DIVIDER_WIDTH_M, start + 0.4, start + 0.4 + DASH_M, 31 + side);
        paint_line(c, side * LANE * 1.5, EDGE_WIDTH_M, 0.0, ROAD_LENGTH_M, 41 + side);
    }
    return c;
}

Canvas earth_texture() {
    constexpr int N = 256;
    Canvas c(N, N, SOIL);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const double clods = tile_fractal(x / 32.0, y / 32.0, N / 32, N / 32, 4, 51);
            const double grain = hash01(x, y, 52);
            // Clods up to 0.3125 stay plain SOIL and from 0.9375 are fully SOIL_DARK; 0.5 mixes in
            // 0.3 of the dark colour.
            Rgb soil = SOIL.mixed(SOIL_DARK, std::clamp(1.6 * clods - 0.5, 0.0, 1.0));
            soil = soil.scaled(0.92 + 0.16 * grain);
            c.set(x, y, soil);
        }
    }
    for (int i = 0; i < 110; ++i) {
        const int px = static_cast<int>(hash01(i, 0, 53) * N);
        const int py = static_cast<int>(hash01(i, 1, 53) * N);
        // Multiplying two hashes favours small stones. The largest radius is just under 2.8, whose
        // soft rim ends at 3.3 px, so the 7 by 7 stamp below holds it; a larger radius needs a
        // larger stamp.
        const double r = 0.6 + 2.2 * hash01(i, 2, 53) * hash01(i, 4, 53);
        const Rgb stone = PEBBLE.scaled(0.8 + 0.3 * hash01(i, 3, 53));
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const double d = std::sqrt(dx * dx + dy * dy);
                c.blend(px + dx, py + dy, stone, std::clamp(r - d + 0.5, 0.0, 1.0));
            }
        c.blend(px + 1, py + 1, SOIL_DARK.scaled(0.7), 0.4);  // its shadow
    }
    // Tufts of dry grass: short strokes fanning up from a root.
    for (int i = 0; i < 40; ++i) {
        const double rx = hash01(i, 0, 54) * N;
        const double ry = hash01(i, 1, 54) * N;
        for (int blade = 0; blade < 7; ++blade) {
            // Straight up, since y grows downwards, with a lean of up to 0.8 radians to either
            // side.
            const double a = -1.5708 + (hash01(i, blade, 55) - 0.5) * 1.6;
            const double len = 4 + 6 * hash01(i, blade, 56);
            // Half-pixel steps leave no gaps in a blade; a pixel hit twice becomes more opaque.
            for (double t = 0; t < len; t += 0.5)
                c.blend(static_cast<int>(rx + std::cos(a) * t), static_cast<int>(ry + std::sin(a) * t),
                        DRY_GRASS.scaled(0.85 + 0.3 * hash01(i, blade, 57)), 0.7);
        }
    }
    return c;
}

Canvas pave_texture() {
    constexpr int W = 256;
    constexpr int H = 1024;
    constexpr int SLAB_PX = 64;
    constexpr int GROUT_PX = 3;
    Canvas c(W, H, SLAB);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int sx = x / SLAB_PX;
            const int sy = y / SLAB_PX;
            const double tone = 0.9 + 0.14 * hash01(sx, sy, 61);  // every slab poured a little differently
            const double mottle = tile_fractal(x / 16.0, y / 16.0, W / 16, H / 16, 3, 62);
            const double grain = hash01(x, y, 63);
            Rgb slab = SLAB.scaled(tone * (0.9 + 0.14 * mottle) + 0.05 * (grain - 0.5));
            const int gx = x % SLAB_PX;
            const int gy = y % SLAB_PX;
            // Joints are drawn only on the left and top of a slab; its right and bottom joints
            // belong to the next slab, or to the repeated tile at the border. Columns 0 to 2 are
            // grout, 3 and 4 the worn edge.
            if (gx < GROUT_PX || gy < GROUT_PX) slab = GROUT.scaled(0.92 + 0.1 * grain);
            else if (gx < GROUT_PX + 2 || gy < GROUT_PX + 2) slab = slab.scaled(0.93);  // worn edges
            c.set(x, y, slab);
        }
    }
    for (int i = 0; i < 7; ++i) {
        const int sx = static_cast<int>(hash01(i, 0, 64) * (W / SLAB_PX));
        const int sy = static_cast<int>(hash01(i, 1, 64) * (H / SLAB_PX));
        // Starts 8 to 56 px into the chosen slab, off the grout, but 50 steps can carry the crack
        // into a neighbour.
        crack(c, sx * SLAB_PX + 8 + hash01(i, 2, 64) * 48, sy * SLAB_PX + 8 + hash01(i, 3, 64) * 48, 50, 600 + i,
              GROUT.scaled(0.8), 0.7);
    }
    for (int i = 0; i < 6; ++i) {
        const double px = hash01(i, 0, 65) * W;
        const double py = hash01(i, 1, 65) * H;
        // Stays below 22 px, so the box of 24 px each way holds the whole stain.
        const double r = 8 + 14 * hash01(i, 2, 65);
        for (int dy = -24; dy <= 24; ++dy)
            for (int dx = -24; dx <= 24; ++dx) {
                const double d = std::sqrt(dx * dx + dy * dy) / r;
                // Beyond the radius the falloff would turn negative, so those pixels are skipped.
                if (d < 1.0) c.blend(static_cast<int>(px) + dx, static_cast<int>(py) + dy, STAIN, 0.22 * (1.0 - d * d));
            }
    }
    return c;
}

}  // namespace texture_gen
