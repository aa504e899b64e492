// What the desktop's and the browser's composition roots build alike: the options, the window,
// the shell's looks and sounds, and the scene the command line (or page address) opens on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/gfx/renderer.h"
#include "platform/settings/project_settings.h"
#include "platform/window/window.h"
#include "presentation/shell/game_options.h"
#include "presentation/shell/input_script.h"
#include "presentation/shell/tovrin_shell.h"
#include "presentation/world/assets.h"

namespace solvane {

// The options from the command line, or nothing once what is wrong and the usage are printed.
// Asked for help, the usage is printed on standard output and the options say so.
std::optional<GameOptions> game_options_or_usage(int argc, char** argv);

// The steps of the options' script, or nothing (with the reason on the console) for a file that
// cannot be read, holds a bad line or never quits while a screenshot or dump waits for its end.
std::optional<std::vector<ScriptStep>> load_script(const GameOptions& options);

struct Display {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};
// The window and its renderer the options ask for, or nothing once the reason is printed.
std::optional<Display> open_display(const GameOptions& options);

ShellSetup shell_setup(const GameOptions& options, Mixer* mixer);
// The free child line the screens name, from the project settings; a wrong value is said on stderr.
std::string child_line_setting(const ProjectSettings& settings);

// The shell opens on the home screen; the world's, the interface's and the screens' other scenes
// are where the options point; the options' safe-area insets go to the interface.
// False with a message on stderr for a screen scene's unknown variant.
bool open_scene(TovrinShell& shell, const GameOptions& options);

// The diagnostic scenes of the gallery, with their captions and haze.
std::unique_ptr<LoopApp> gallery_app(TovrinAssets& assets, const GameOptions& options);

}  // namespace solvane
