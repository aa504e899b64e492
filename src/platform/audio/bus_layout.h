// The buses a mixer is built with: each has a name, feeds a bus listed before it
// (all end in "Master", the first) and carries its effect chain.
#pragma once

#include <string>
#include <vector>

namespace solvane {

enum class EffectKind { LOW_PASS };

struct EffectSpec {
    EffectKind kind = EffectKind::LOW_PASS;
    float cutoff_hz = 20000.0f;
    float q = 0.7071f;
    bool enabled = false;
};

struct BusSpec {
    std::string name;
    std::string parent;  // empty for "Master"
    float volume_db = 0.0f;
    std::vector<EffectSpec> effects;
};

// "Master" with "Music" (a low-pass first), "GameplaySFX", "UI" and "Effects" feeding it.
std::vector<BusSpec> game_bus_layout();

}  // namespace solvane
