// A test board of the art primitives: every shape in every palette colour, shaded and flat,
// a wire outline around a box, a mirrored part and a turned cylinder, lit with shadows.
#pragma once

#include <memory>

#include "platform/gfx/font.h"
#include "platform/gfx/scene.h"

namespace solvane {

class TovrinAssets;

void build_art_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect);

}  // namespace solvane
