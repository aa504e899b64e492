// Standard materials that differ only in their base colour draw alike: the colour travels with
// each copy as its tint, so their objects share instanced draws. Shader materials read their
// own uniforms and each keep a look of their own.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/gfx/first_seen.h"
#include "platform/gfx/material.h"

namespace solvane {

class SharedLooks {
public:
    // One number for all live standard materials that draw alike apart from their colour,
    // counted in the order the looks are first met; the shader material's own number otherwise.
    std::uint64_t number(const MaterialRef& material, FirstSeen& first_seen);
    // Forgets the looks whose first material is gone.
    void sweep() { looks_.sweep(); }

private:
    using Key = std::tuple<float, float, float, float, float, float, bool, std::uint64_t, float, float, bool, bool,
                           bool, bool, int>;
    FirstSeenNumbers<Key> looks_;
};

}  // namespace solvane
