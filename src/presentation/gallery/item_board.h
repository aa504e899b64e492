// A test board of the item catalogue: the water bottle, every food and every risky item as
// the road shows them, each under its caption, in a grid shaped to the screen.
#pragma once

#include <memory>

#include "platform/gfx/font.h"
#include "platform/gfx/scene.h"

namespace solvane {

class TovrinAssets;

void build_item_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect);

}  // namespace solvane
