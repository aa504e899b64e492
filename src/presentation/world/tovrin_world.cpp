/*
 * Wires the world in member order, since the road views need the street's props, then registers
 * the haze overlay pass.
 */
#include "presentation/world/tovrin_world.h"

namespace solvane {

TovrinWorld::TovrinWorld(TovrinAssets& assets, std::shared_ptr<Font> caption_font,
                         std::shared_ptr<const ShaderSource> haze_shader)
    : street(assets, scene), road_views(assets, street.props, std::move(caption_font)), vision(std::move(haze_shader)) {
    scene.passes.push_back(vision.overlay());
}

}  // namespace solvane
