#include "presentation/game/game_scenes.h"

#include "presentation/game/art_board.h"

namespace solvane {
namespace {

class ArtScene : public GameScene {
public:
    explicit ArtScene(const std::shared_ptr<Font>& font) { build_art_board(scene, font); }
    double haze() const override { return 0.0; }
};

}  // namespace

std::unique_ptr<GameScene> make_game_scene(const GameOptions& /*options*/, const std::shared_ptr<Font>& font) {
    return std::make_unique<ArtScene>(font);
}

}  // namespace solvane
