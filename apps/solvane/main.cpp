// The game's composition root: the window and renderer, the sound card, files and the data
// folder, the settings, HTTP, clocks and the secure random source; from them the online client
// and the distribution checker, then the shell, run by the game loop. The gallery's diagnostic
// scenes run under the same loop without the shell.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "infrastructure/distribution.h"
#include "infrastructure/online/solvane_online.h"
#include "platform/audio/audio_output.h"
#include "platform/device/clipboard.h"
#include "platform/device/vibration.h"
#include "platform/device/web_browser.h"
#include "platform/files/data_folder.h"
#include "platform/files/memory_files.h"
#include "platform/files/posix_files.h"
#include "platform/gfx/renderer.h"
#include "platform/http/curl_http.h"
#include "platform/settings/project_settings.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"
#include "platform/ui/window_text_input.h"
#include "platform/window/asset_paths.h"
#include "platform/window/window.h"
#include "presentation/gallery/gallery_scenes.h"
#include "presentation/gallery/haze_showcase.h"
#include "presentation/gallery/interface_scenes.h"
#include "presentation/shell/game_loop.h"
#include "presentation/shell/game_options.h"
#include "presentation/shell/input_script_player.h"
#include "presentation/shell/tovrin_shell.h"
#include "shell_parts.h"

namespace solvane {
namespace {

const char* const IN_MEMORY_FOLDER = "/in-memory";  // the saves' folder among the in-memory files

int play(const GameOptions& options, Window& window, Renderer& renderer,
         std::chrono::steady_clock::time_point started, std::optional<ScriptPlayer>& script) {
    ScriptPlayer* const player = script ? &*script : nullptr;
    if (is_gallery_scene(options.scene)) {
        const auto gallery = gallery_app(options);
        return run_loop(window, renderer, *gallery, options, {}, started, player);
    }

    // A demo never writes a player's save, whatever --data-dir says.
    std::string data_folder;
    if (options.keeps_progress()) {
        const auto folder = options.data_dir.empty() ? user_data_folder() : std::optional(options.data_dir);
        if (folder && make_private_folder(*folder)) data_folder = *folder;
        else std::fprintf(stderr, "no folder for the saves: progress is kept only until the game closes\n");
    }
    PosixFiles disk;
    MemoryFiles memory;
    const bool on_disk = !data_folder.empty();
    Files& saves = on_disk ? static_cast<Files&>(disk) : memory;
    if (!on_disk) data_folder = IN_MEMORY_FOLDER;

    std::vector<std::string> settings_files = {executable_folder() + SETTINGS_FILE, data_folder + "/" + SETTINGS_FILE};
    if (!options.settings.empty()) settings_files.push_back(options.settings);
    const ProjectSettings settings = ProjectSettings::load(settings_files);
    for (const std::string& problem : settings.problems()) std::fprintf(stderr, "%s\n", problem.c_str());

    CurlHttp http(settings.text("online/ca_file"));
    SystemClock clock;
    SystemRandom random;
    // Headless renders and measurements stay silent.
    std::optional<AudioOutput> audio;
    if (!options.headless()) {
        audio.emplace();
        if (!audio->has_device()) std::fprintf(stderr, "no sound: %s\n", audio->error().c_str());
    }
    SolvaneOnline online(settings, http, saves, clock, random, data_folder);
    online.on_warning([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    TovrinDistribution distribution(settings.text("distribution/host"), http, clock, nullptr);
    if (shows_notices(options.scene) && !on_disk) {
        // What a player sees after a damaged save and with an update waiting; only ever in memory.
        memory.write(TovrinProfile::guest_path(data_folder), "{\"damaged", Files::Access::ORDINARY);
        distribution.supported_update = true;
    }

    ShellSetup setup = shell_setup(options, audio ? &audio->mixer() : nullptr);
    SdlHaptics haptics;
    setup.vibration = &haptics;
    setup.handheld = handheld_device();
    setup.display_dpi = window.display_dpi();
    setup.child_line = child_line_setting(settings);
    // Text fields type through the window's text input and IME and copy through the clipboard.
    SdlClipboard clipboard;
    ui::WindowTextInput typing(window, clipboard);
    if (player) setup.traced = [player](const std::string& line) { player->traced(line); };
    SdlWebBrowser browser;
    TovrinShell shell(ShellServices{saves, data_folder, random, clock, online, distribution, &clipboard, &browser,
                                    nullptr, options.keeps_progress() && !on_disk},
                      std::move(setup));
    shell.hud.tree.host = &typing;
    if (!open_scene(shell, options)) return 2;
    if (options.scene == "haze") {
        HazeShowcase haze(shell);
        return run_loop(window, renderer, haze, options, [&http] { http.pump(); }, started, player);
    }
    return run_loop(window, renderer, shell, options, [&http] { http.pump(); }, started, player);
}

}  // namespace
}  // namespace solvane

int main(int argc, char** argv) {
    using namespace solvane;
    const auto started = std::chrono::steady_clock::now();
    const auto options = game_options_or_usage(argc, argv);
    if (!options) return 2;
    if (options->help) return 0;
    std::optional<ScriptPlayer> script;
    if (!options->script.empty()) {
        auto steps = load_script(options->script);
        if (!steps) return 2;
        script.emplace(std::move(*steps), options->script);
    }
    auto display = open_display(*options);
    if (!display) return 1;
    return play(*options, *display->window, *display->renderer, started, script);
}
