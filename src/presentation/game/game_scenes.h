// The scenes the game binary can show, by the name given on its command line.
#pragma once

#include <memory>

#include "platform/gfx/font.h"
#include "presentation/game/game_options.h"
#include "presentation/game/game_scene.h"
#include "presentation/game/hitbox_run_view.h"

namespace solvane {

// `pilot` steers the run scenes when the options ask for the autopilot.
std::unique_ptr<GameScene> make_game_scene(const GameOptions& options, const std::shared_ptr<Font>& font,
                                           const Pilot& pilot);

}  // namespace solvane
