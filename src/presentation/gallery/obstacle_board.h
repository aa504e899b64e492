// A test board of the hazards and power-ups as the road shows them: the crate and barrier
// looks, the puddle, a parked kombi whose conductor is in each of his states in turn, and
// each power-up on its ring, every hazard with its cue markers.
#pragma once

#include <memory>

#include "platform/gfx/font.h"
#include "platform/gfx/scene.h"

namespace solvane {

class TovrinAssets;

void build_obstacle_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect);

}  // namespace solvane
