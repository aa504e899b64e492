// The game's colours for the interface's own controls: light text on the night fills, the green
// accent, a white focus ring.
#pragma once

#include "platform/ui/theme.h"

namespace solvane {

ui::Theme interface_theme();

}  // namespace solvane
