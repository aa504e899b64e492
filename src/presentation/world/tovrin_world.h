// The game's one world: a scene with the street (and its hero), the pool of road views under
// the street's props and the haze overlay above it. Home, the hero lineup, the podium and the
// run are camera and visibility modes of this one world, so moving between them builds nothing.
#pragma once

#include <memory>

#include "platform/gfx/font.h"
#include "platform/gfx/scene.h"
#include "presentation/road/road_view_pool.h"
#include "presentation/world/street.h"
#include "presentation/world/vision.h"

namespace solvane {

class TovrinAssets;

class TovrinWorld {
public:
    // Without a haze shader the view simply stays clear; without a font road captions are left out.
    // The assets must outlive the world.
    TovrinWorld(TovrinAssets& assets, std::shared_ptr<Font> caption_font,
                std::shared_ptr<const ShaderSource> haze_shader);
    TovrinWorld(const TovrinWorld&) = delete;
    TovrinWorld& operator=(const TovrinWorld&) = delete;

    Scene scene;
    TovrinStreet street;
    TovrinRoadViewPool road_views;
    TovrinVision vision;
};

}  // namespace solvane
