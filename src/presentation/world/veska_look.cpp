/*
 * Turns a phase name and its time into plain numbers for animation, starting from the defaults,
 * which an unknown phase gets back unchanged. The shop weights are worked out separately from a
 * loop position.
 */
#include "presentation/world/veska_look.h"

#include <algorithm>
#include <cmath>

#include "domain/geometry.h"

namespace solvane {
namespace {



}  // namespace

VeskaLook veska_look(std::string_view phase, double time, bool reduced) {
    VeskaLook l;
    if (phase == "showcase") {
        const double loop = reduced ? 0.23 : positive_fmod(time, 3.6) / 3.6;
        l.clip = "Veska_Showcase";
        l.fraction = std::max(0.001, loop);
        l.loop = loop;
        l.smile = 0.88;
        // The wink peaks at loop 0.19 and is gone 1/19 of the loop to either side.
        l.wink = reduced ? 0.0 : 0.83 * std::max(0.0, 1.0 - 19.0 * std::abs(loop - 0.19));
    } else if (phase == "running") {
        l.focus = 0.32;
        l.blink = std::max(0.0, 1.0 - 12.0 * std::abs(positive_fmod(time, 3.85) - 1.8));
    } else if (phase == "rewind") {
        l.clip = "Veska_Watch";
        l.fraction = std::max(0.001, time / 0.85);
        l.focus = 0.53;
        l.surprise = std::max(0.0, 0.32 - time);
        if (!reduced) l.watch_glow = 2.0;
    } else if (phase == "victory" || phase == "record") {
        l.clip = phase == "record" ? "Veska_Record" : "Veska_Victory";
        // The clip stops advancing at 0.84, reached after 1.26 seconds.
        l.fraction = std::clamp(time / 1.5, 0.001, 0.84);
        l.turn = PI * smoothstep(0.0, 0.36, time);
        l.victory = 0.84;
    }
    return l;
}

std::array<double, 4> veska_shop_weights(double cycle) {
    std::array<double, 4> w{};
    if (cycle < 0.0) return w;
    int k = 0;
    while (k < 3 && cycle > VESKA_SHOP_TIMES[std::size_t(k + 1)]) ++k;
    const double b = (cycle - VESKA_SHOP_TIMES[std::size_t(k)]) /
                     (VESKA_SHOP_TIMES[std::size_t(k + 1)] - VESKA_SHOP_TIMES[std::size_t(k)]);
    w[std::size_t(k)] = 1.0 - b;
    // Position 0.5 lies about 80% of the way from shape 1 to 2, giving 0.2 and 0.8. Past shape 3
    // the modulo blends back to shape 0.
    w[std::size_t((k + 1) % 4)] = b;
    return w;
}

}  // namespace solvane
