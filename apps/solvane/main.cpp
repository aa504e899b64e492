// The game's composition root on a desktop: the window and renderer, the sound card, files and
// the data folder, the settings, HTTP, clocks, the secure random source, the clipboard, the
// browser and the window's text input; the game is composed on them (game_composition.h) and run
// by the game loop. The gallery's diagnostic scenes run under the same loop without the shell.
#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "presentation/shell/game_loop.h"
#include "presentation/shell/game_options.h"
#include "presentation/shell/input_script_player.h"
#include "game_composition.h"
#include "shell_parts.h"

namespace solvane {
namespace {

const char* const IN_MEMORY_FOLDER = "/in-memory";  // the saves' folder among the in-memory files

int play(const GameOptions& options, Window& window, Renderer& renderer,
         std::chrono::steady_clock::time_point started, std::optional<ScriptPlayer>& script) {
    ScriptPlayer* const player = script ? &*script : nullptr;
    // Made after the renderer and dropped before it, as every mesh it keeps is drawn by that context.
    TovrinAssets assets;
    if (is_gallery_scene(options.scene)) {
        const auto gallery = gallery_app(assets, options);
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
    SdlHaptics haptics;
    // Text fields type through the window's text input and IME and copy through the clipboard.
    SdlClipboard clipboard;
    ui::WindowTextInput typing(window, clipboard);
    SdlWebBrowser browser;
    PlatformServices platform{saves, data_folder, options.keeps_progress() && !on_disk, settings, http, clock, random};
    platform.mixer = audio ? &audio->mixer() : nullptr;
    platform.vibration = &haptics;
    platform.clipboard = &clipboard;
    platform.browser = &browser;
    platform.text_input = &typing;
    platform.handheld = handheld_device();
    platform.display_dpi = window.display_dpi();
    std::function<void(const std::string&)> traced;
    if (player) traced = [player](const std::string& line) { player->traced(line); };
    ComposedGame game(assets, options, platform, std::move(traced));
    if (!open_scene(game.shell(), options)) return 2;
    return run_loop(window, renderer, game.app(), options, [&http] { http.pump(); }, started, player);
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
        auto steps = load_script(*options);
        if (!steps) return 2;
        script.emplace(std::move(*steps), options->script);
    }
    auto display = open_display(*options);
    if (!display) return 1;
    return play(*options, *display->window, *display->renderer, started, script);
}
