#include "platform/audio/bus_layout.h"

namespace solvane {

namespace {
// The jingles and priority effects sit a little under full scale so that a jingle over
// full music and a pickup cue still leaves headroom before the master clamps.
constexpr float EFFECTS_BUS_DB = -2.0f;
}  // namespace

std::vector<BusSpec> game_bus_layout() {
    return {
        {"Master", "", 0.0f, {}},
        {"Music", "Master", 0.0f, {EffectSpec{}}},
        {"GameplaySFX", "Master", 0.0f, {}},
        {"UI", "Master", 0.0f, {}},
        {"Effects", "Master", EFFECTS_BUS_DB, {}},
    };
}

}  // namespace solvane
