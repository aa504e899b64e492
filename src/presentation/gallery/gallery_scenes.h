// The gallery: the diagnostic scenes and boards the game binary shows by name (--scene art,
// models, items, obstacles, heroes, poses, timebreaker, hitbox), each in a world of its own.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/font.h"
#include "presentation/gallery/gallery_scene.h"
#include "presentation/shell/game_loop.h"
#include "presentation/shell/game_options.h"
#include "presentation/world/vision.h"

namespace solvane {

class TovrinAssets;

// True for the scenes the gallery shows; the others are the game's own world.
bool is_gallery_scene(const std::string& name);

// A gallery scene under the game loop, with the haze over it.
class GalleryApp final : public LoopApp {
public:
    // The assets must outlive the app.
    GalleryApp(TovrinAssets& assets, const GameOptions& options, const std::shared_ptr<Font>& font,
               std::shared_ptr<const ShaderSource> haze_shader);

    void handle(const AppEvent& event) override;
    void tick() override { scene_->tick(); }
    void frame(double seconds) override;
    void draw(Renderer& renderer, int width, int height, double time,
              const std::vector<const Label*>& overlay) override;
    bool wants_quit() const override { return quit_; }

private:
    std::unique_ptr<GalleryScene> scene_;
    TovrinVision vision_;
    bool quit_ = false;
};

}  // namespace solvane
