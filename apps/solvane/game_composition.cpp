/*
 * Wires the online client, the distribution checker and the shell together over one set of
 * platform services. The first two are built in the initializer list because the shell is handed
 * both. A scene that shows notices gets its damaged save and its update flag before the shell is
 * made. Members are dropped in reverse order, so the haze scene goes before the shell it was built
 * on.
 */
#include "game_composition.h"

#include <cstdio>

#include "presentation/gallery/haze_showcase.h"
#include "presentation/gallery/interface_scenes.h"
#include "shell_parts.h"

namespace solvane {

ComposedGame::ComposedGame(TovrinAssets& assets, const GameOptions& options, const PlatformServices& platform,
                           std::function<void(const std::string&)> traced)
    : online_(platform.settings, platform.http, platform.saves, platform.clock, platform.random, platform.data_folder),
      distribution_(platform.settings.text("distribution/host"), platform.http, platform.clock, nullptr,
                    platform.opening_link) {
    online_.on_warning([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    // The second condition protects the player: with progress kept, this write would land on the
    // guest profile in their own saves.
    if (shows_notices(options.scene) && !options.keeps_progress()) {
        // What a player sees after a damaged save and with an update waiting; only ever in memory.
        platform.saves.write(TovrinProfile::guest_path(platform.data_folder), "{\"damaged", Files::Access::ORDINARY);
        distribution_.supported_update = true;
    }
    ShellSetup setup = shell_setup(options, platform.mixer);
    setup.vibration = platform.vibration;
    setup.handheld = platform.handheld;
    setup.display_dpi = platform.display_dpi;
    setup.child_line = child_line_setting(platform.settings);
    setup.traced = std::move(traced);
    shell_ = std::make_unique<TovrinShell>(
        assets,
        ShellServices{platform.saves, platform.data_folder, platform.random, platform.clock, online_, distribution_,
                      platform.clipboard, platform.browser, platform.sharing, platform.saves_in_memory_only},
        std::move(setup));
    shell_->hud.set_text_input(platform.text_input);
    if (options.scene == "haze") scene_ = std::make_unique<HazeShowcase>(*shell_);
}

}  // namespace solvane
