/*
 * Picks the one scene the window shows by comparing the scene name in the options with a fixed
 * list. The board scenes fill their inherited scene in the constructor and keep the empty tick and
 * frame of GameScene, while the run scenes take the seed, the font and a pilot. A name that
 * matches nothing falls through to the street run.
 */
#include "presentation/game/game_scenes.h"

#include <cmath>

#include "presentation/game/art_board.h"
#include "presentation/game/character_board.h"
#include "presentation/game/item_board.h"
#include "presentation/game/model_board.h"
#include "presentation/game/obstacle_board.h"
#include "presentation/game/street_run_view.h"

namespace solvane {
namespace {

class ArtScene : public GameScene {
public:
    explicit ArtScene(const std::shared_ptr<Font>& font) { build_art_board(scene, font); }
};

class ModelScene : public GameScene {
public:
    explicit ModelScene(const std::shared_ptr<Font>& font) { build_model_board(scene, font); }
};

class ItemScene : public GameScene {
public:
    ItemScene(const std::shared_ptr<Font>& font, float aspect) { build_item_board(scene, font, aspect); }
};

class ObstacleScene : public GameScene {
public:
    ObstacleScene(const std::shared_ptr<Font>& font, float aspect) { build_obstacle_board(scene, font, aspect); }
};

// People on a studio floor; the figures live as long as the scene.
class CharacterScene : public GameScene {
public:
    // The board's build function comes in as a pointer, so one class serves heroes, poses and the
    // timebreaker. The inherited scene is constructed before figures_, so the builder can already
    // fill it.
    CharacterScene(HeroFigures (*build)(Scene&, const std::shared_ptr<Font>&), const std::shared_ptr<Font>& font)
        : figures_(build(scene, font)) {}

private:
    HeroFigures figures_;
};

// The run view with the haze swelling and clearing every few seconds, whatever the runner meets.
class HazeScene : public HitboxRunView {
public:
    using HitboxRunView::HitboxRunView;
    // Advances the haze clock by frame time, then lets the normal run view do its work, so the run
    // plays on underneath.
    void frame(double seconds) override {
        clock_ += seconds;
        HitboxRunView::frame(seconds);
    }
    // A cosine wave kept within 0 to 1: clear at 0 s, full at about 2.6 s (pi / 1.2) and clear
    // again at about 5.2 s.
    double haze() const override { return 0.5 - 0.5 * std::cos(clock_ * 1.2); }

private:
    double clock_ = 0.0;
};

}  // namespace

std::unique_ptr<GameScene> make_game_scene(const GameOptions& options, const std::shared_ptr<Font>& font,
                                           const Pilot& pilot) {
    // Without the autopilot option the run scenes get an empty function, not the caller's pilot.
    const Pilot steering = options.autopilot ? pilot : Pilot();
    if (options.scene == "art") return std::make_unique<ArtScene>(font);
    // Both sides are cast first, since whole-number division would turn 720 by 1280 into 0 where
    // 0.5625 is wanted.
    const float aspect = float(options.width) / float(options.height);
    if (options.scene == "models") return std::make_unique<ModelScene>(font);
    if (options.scene == "items") return std::make_unique<ItemScene>(font, aspect);
    if (options.scene == "obstacles") return std::make_unique<ObstacleScene>(font, aspect);
    if (options.scene == "heroes") return std::make_unique<CharacterScene>(build_hero_board, font);
    if (options.scene == "poses") return std::make_unique<CharacterScene>(build_pose_board, font);
    if (options.scene == "timebreaker") return std::make_unique<CharacterScene>(build_timebreaker_board, font);
    if (options.scene == "haze") return std::make_unique<HazeScene>(options.seed, font, steering, options.hitboxes);
    if (options.scene == "hitbox") return std::make_unique<HitboxRunView>(options.seed, font, steering, options.hitboxes);
    using Stage = StreetShowcaseView::Stage;
    // The showcase scenes take their hero from the seed: 13 gives index 5.
    const int hero = int(options.seed % 8);
    if (options.scene == "showcase") return std::make_unique<StreetShowcaseView>(Stage::HOME, hero);
    if (options.scene == "lineup") return std::make_unique<StreetShowcaseView>(Stage::LINEUP, hero);
    if (options.scene == "podium") return std::make_unique<StreetShowcaseView>(Stage::PODIUM, hero);
    return std::make_unique<StreetRunView>(options.seed, font, steering, options.debug, options.hitboxes);
}

}  // namespace solvane
