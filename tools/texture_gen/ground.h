// The road, the pavement and the bare earth beside the street: tiling textures painted
// from noise and measured markings. The street tints each one, so they stay near neutral.
#pragma once

#include "canvas.h"

namespace texture_gen {

// 10.53 m of road across (three lanes of 2.1 m and the kerb-side strips) by 7 m along.
Canvas road_texture();
// Red-brown township soil with pebbles and dry grass; one tile is about 4.5 × 2.6 m.
Canvas earth_texture();
// Concrete paving slabs, four across the 2.38-m pavement, 10.5 m along.
Canvas pave_texture();

}  // namespace texture_gen
