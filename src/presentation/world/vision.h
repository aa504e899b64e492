// The haze over the whole screen while the runner's vision is clouded by a risky item.
// It sits above the 3D picture and below the HUD, and never takes a touch or a click.
#pragma once

#include <memory>

#include "platform/gfx/scene.h"

namespace solvane {

class TovrinVision {
public:
    static constexpr const char* SHADER = "vision_haze.glsl";

    // Without a shader (the asset is missing) the renderer skips the overlay and the view stays clear.
    explicit TovrinVision(std::shared_ptr<const ShaderSource> shader);
    // The haze shader from the assets, or none with the reason in `error`.
    static std::shared_ptr<const ShaderSource> load_shader(std::string& error);
    static std::unique_ptr<TovrinVision> from_assets(std::string& error);

    void update_haze(double amount, bool reduced);
    bool visible() const { return overlay_.visible; }
    FullscreenPass* overlay() { return &overlay_; }
    const Material& material() const { return *overlay_.material; }

private:
    FullscreenPass overlay_;
};

}  // namespace solvane
