#include "presentation/gallery/gallery_scenes.h"

#include <set>

#include "presentation/gallery/art_board.h"
#include "presentation/gallery/character_board.h"
#include "presentation/gallery/item_board.h"
#include "presentation/gallery/model_board.h"
#include "presentation/gallery/obstacle_board.h"
#include "presentation/gallery/hitbox_run_view.h"
#include "domain/autopilot.h"

namespace solvane {
namespace {

class ArtScene : public GalleryScene {
public:
    ArtScene(TovrinAssets& assets, const std::shared_ptr<Font>& font, float aspect) {
        build_art_board(assets, scene, font, aspect);
    }
};

class ModelScene : public GalleryScene {
public:
    ModelScene(TovrinAssets& assets, const std::shared_ptr<Font>& font, float aspect) {
        build_model_board(assets, scene, font, aspect);
    }
};

class ItemScene : public GalleryScene {
public:
    ItemScene(TovrinAssets& assets, const std::shared_ptr<Font>& font, float aspect) {
        build_item_board(assets, scene, font, aspect);
    }
};

class ObstacleScene : public GalleryScene {
public:
    ObstacleScene(TovrinAssets& assets, const std::shared_ptr<Font>& font, float aspect) {
        build_obstacle_board(assets, scene, font, aspect);
    }
};

// People on a studio floor; the figures live as long as the scene.
class CharacterScene : public GalleryScene {
public:
    CharacterScene(HeroFigures (*build)(TovrinAssets&, Scene&, const std::shared_ptr<Font>&, float),
                   TovrinAssets& assets, const std::shared_ptr<Font>& font, float aspect)
        : figures_(build(assets, scene, font, aspect)) {}

private:
    HeroFigures figures_;
};

std::unique_ptr<GalleryScene> make_scene(TovrinAssets& assets, const GameOptions& options,
                                         const std::shared_ptr<Font>& font) {
    const Pilot steering =
        options.autopilot ? Pilot([](const TovrinRunner& r) { return Autopilot().decide(r); }) : Pilot();
    const float aspect = float(options.width) / float(options.height);
    if (options.scene == "art") return std::make_unique<ArtScene>(assets, font, aspect);
    if (options.scene == "models") return std::make_unique<ModelScene>(assets, font, aspect);
    if (options.scene == "items") return std::make_unique<ItemScene>(assets, font, aspect);
    if (options.scene == "obstacles") return std::make_unique<ObstacleScene>(assets, font, aspect);
    if (options.scene == "heroes") return std::make_unique<CharacterScene>(build_hero_board, assets, font, aspect);
    if (options.scene == "poses") return std::make_unique<CharacterScene>(build_pose_board, assets, font, aspect);
    if (options.scene == "timebreaker")
        return std::make_unique<CharacterScene>(build_timebreaker_board, assets, font, aspect);
    return std::make_unique<HitboxRunView>(assets, options.seed, font, steering, options.hitboxes);
}

}  // namespace

bool is_gallery_scene(const std::string& name) {
    static const std::set<std::string> GALLERY{"art",   "models",      "items", "obstacles",
                                               "heroes", "poses", "timebreaker", "hitbox"};
    return GALLERY.count(name) != 0;
}

GalleryApp::GalleryApp(TovrinAssets& assets, const GameOptions& options, const std::shared_ptr<Font>& font,
                       std::shared_ptr<const ShaderSource> haze_shader)
    : scene_(make_scene(assets, options, font)), vision_(std::move(haze_shader)) {
    scene_->scene.passes.push_back(vision_.overlay());
}

void GalleryApp::handle(const AppEvent& event) {
    const bool escape = event.type == AppEvent::Type::KEY_DOWN && event.key == Key::ESCAPE;
    if (event.type == AppEvent::Type::QUIT || event.type == AppEvent::Type::BACK || escape) quit_ = true;
    if (event.type == AppEvent::Type::KEY_DOWN && !event.repeat) scene_->key(event.key);
}

void GalleryApp::frame(double seconds) {
    scene_->frame(seconds);
    vision_.update_haze(scene_->haze(), false);
}

void GalleryApp::draw(Renderer& renderer, int width, int height, double time,
                      const std::vector<const Label*>& overlay) {
    std::vector<const Label*> labels(scene_->screen_labels.begin(), scene_->screen_labels.end());
    labels.insert(labels.end(), overlay.begin(), overlay.end());
    renderer.render(scene_->scene, width, height, time, labels);
}

}  // namespace solvane
