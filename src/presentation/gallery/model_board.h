// A test board of the authored models: a stretch of the street data's shop fronts on the
// generated road and pavement, the obstacle looks, the catalogue's model-tree items, a parked
// kombi whose conductor reaches out, a traffic kombi on its wheels, and the three power-ups.
#pragma once

#include <memory>

#include "platform/gfx/font.h"
#include "platform/gfx/scene.h"

namespace solvane {

class TovrinAssets;

void build_model_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect);

}  // namespace solvane
