// Boards for looking at our people: every hero side by side in their portrait stills, one
// hero (and the guardian) at fixed runner states, and the timebreaker's expressions and effects.
#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/scene.h"
#include "presentation/world/hero_rig.h"

namespace solvane {

class TovrinAssets;

using HeroFigures = std::vector<std::unique_ptr<TovrinHeroRig>>;

HeroFigures build_hero_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect);
HeroFigures build_pose_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect);
HeroFigures build_timebreaker_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font,
                                    float aspect);

}  // namespace solvane
