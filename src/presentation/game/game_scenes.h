// The scenes the game binary can show, by the name given on its command line.
#pragma once

#include <memory>

#include "platform/gfx/font.h"
#include "presentation/game/game_options.h"
#include "presentation/game/game_scene.h"

namespace solvane {

std::unique_ptr<GameScene> make_game_scene(const GameOptions& options, const std::shared_ptr<Font>& font);

}  // namespace solvane
