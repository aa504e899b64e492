// What the desktop's and the browser's composition roots build alike: the shell's looks and
// sounds from the options, and the scene the command line (or page address) opens on.
#pragma once

#include "platform/audio/mixer.h"
#include "presentation/shell/game_options.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

ShellSetup shell_setup(const GameOptions& options, Mixer* mixer);

// The shell opens on the home screen; the world's, the interface's and the screens' other scenes
// are where the options point; the options' safe-area insets go to the interface.
// False with a message on stderr for a screen scene's unknown variant.
bool open_scene(TovrinShell& shell, const GameOptions& options);

// The diagnostic scenes of the gallery, with their captions and haze.
std::unique_ptr<LoopApp> gallery_app(const GameOptions& options);

}  // namespace solvane
