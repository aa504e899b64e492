// The game's composition root in a browser: the same shell as on a desktop, over the page's
// services: saves in IndexedDB, HTTP through fetch, frames from the page, buzzes, the clipboard,
// the wake lock and the safe area from the browser. The game's page gives it no options; only a
// challenge comes from its address (?mode=rewind&runner=…, as on the challenge page). The test
// page passes options as a command line, a script among them. Everything is owned by one object
// on the heap, since the page calls each frame after main has returned.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "infrastructure/distribution.h"
#include "infrastructure/online/solvane_online.h"
#include "platform/audio/audio_output.h"
#include "platform/files/data_folder.h"
#include "platform/files/memory_files.h"
#include "platform/gfx/renderer.h"
#include "platform/settings/project_settings.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"
#include "platform/web/core/browser_files.h"
#include "platform/web/core/fetch_http.h"
#include "platform/web/core/page_address.h"
#include "platform/web/window/browser_device.h"
#include "platform/web/window/browser_frames.h"
#include "platform/web/window/browser_page.h"
#include "platform/window/asset_paths.h"
#include "platform/window/window.h"
#include "presentation/gallery/gallery_scenes.h"
#include "presentation/shell/game_loop.h"
#include "presentation/shell/input_script_player.h"
#include "presentation/shell/tovrin_shell.h"
#include "shell_parts.h"

namespace solvane {
namespace {

// Where a script from the page address may save its screenshots (in memory, never the saves).
const char* const SCRIPT_SCREENSHOTS = "/tmp";

// The saves' folder among the in-memory files of a scene.
const char* const IN_MEMORY_FOLDER = "/in-memory";

// The services the shell is built on, in the order they are made. A scene works on saves in
// memory, so that a demo never writes the player's own.
struct WebServices {
    WebServices(const std::string& folder, bool keeps_progress)
        : saves(keeps_progress ? static_cast<Files&>(browser_files) : memory_files),
          data_folder(keeps_progress ? folder : IN_MEMORY_FOLDER),
          settings(ProjectSettings::load({executable_folder() + SETTINGS_FILE, data_folder + "/" + SETTINGS_FILE})),
          online(settings, http, saves, clock, random, data_folder),
          distribution(settings.text("distribution/host"), http, clock, nullptr, &page) {}

    BrowserFiles browser_files;
    MemoryFiles memory_files;
    Files& saves;
    std::string data_folder;
    ProjectSettings settings;
    FetchHttp http;
    SystemClock clock;
    SystemRandom random;
    AudioOutput audio;
    BrowserVibration vibration;
    BrowserClipboard clipboard;
    BrowserSharing sharing;
    PageAddress page;
    SolvaneOnline online;
    TovrinDistribution distribution;
};

struct WebGame {
    GameOptions options;
    std::optional<ScriptPlayer> script;
    Display display;
    std::unique_ptr<WebServices> services;
    std::unique_ptr<LoopApp> app;
    TovrinShell* shell = nullptr;  // the app, unless a gallery scene is shown
    std::unique_ptr<BrowserPage> page;
    std::unique_ptr<GameLoop> loop;
};

// Once a frame, before its events: the page learns what the game shows (for the wake lock and
// the new-build notice) and the game the page's safe area, in drawable pixels.
void follow_the_page(WebGame& game) {
    TovrinShell* shell = game.shell;
    const bool running = shell && shell->session().state == TovrinShell::State::RUNNING;
    game.page->show(shell && shell->screen() == ScreenId::HOME, running);
    const auto insets = game.page->changed_safe_area();
    if (!shell) return;
    game.page->show_safe_rect(shell->hud.tree.safe());
    if (!insets) return;
    const float scale = game.display.window->pixel_scale();
    shell->hud.set_safe_area({insets->left * scale, insets->top * scale, insets->right * scale, insets->bottom * scale});
}

// Returns only when the game stops before its first frame: with the exit status.
int start_game(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    auto options = game_options_or_usage(argc, argv);
    if (!options) return 2;
    if (options->help) return 0;
    auto display = open_display(*options);
    if (!display) return 1;
    auto game = std::make_shared<WebGame>();
    game->options = std::move(*options);
    if (!game->options.script.empty()) {
        auto steps = load_script(game->options.script);
        if (!steps) return 2;
        std::string error;
        if (!keep_screenshots_in(*steps, SCRIPT_SCREENSHOTS, error)) {
            std::fprintf(stderr, "%s: %s\n", game->options.script.c_str(), error.c_str());
            return 2;
        }
        game->script.emplace(std::move(*steps), game->options.script);
    }
    game->display = std::move(*display);
    if (is_gallery_scene(game->options.scene)) {
        game->app = gallery_app(game->options);
    } else {
        // The page mounted $XDG_DATA_HOME on IndexedDB and loaded it before main.
        const auto folder = user_data_folder();
        if (!folder) std::fprintf(stderr, "no folder for the saves: progress is kept only until the tab closes\n");
        game->services = std::make_unique<WebServices>(folder.value_or("/data/solvane"), game->options.keeps_progress());
        WebServices& s = *game->services;
        for (const std::string& problem : s.settings.problems()) std::fprintf(stderr, "%s\n", problem.c_str());
        if (!s.audio.has_device()) std::fprintf(stderr, "no sound: %s\n", s.audio.error().c_str());
        s.online.on_warning([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        ShellSetup setup = shell_setup(game->options, s.audio.has_device() ? &s.audio.mixer() : nullptr);
        setup.vibration = &s.vibration;
        setup.handheld = touch_screen();
        setup.child_line = child_line_setting(s.settings);
        // A script waits on the shell's diagnostic lines, and the test page that plays it reads
        // them on the console (a debug build prints them anyway).
        if (game->script) {
            setup.traced = [player = &*game->script](const std::string& line) {
                player->traced(line);
                if (!TovrinShell::DEBUG_BUILD) std::printf("TOVRIN_RUN %s\n", line.c_str());
            };
        }
        auto shell = std::make_unique<TovrinShell>(
            ShellServices{s.saves, s.data_folder, s.random, s.clock, s.online, s.distribution, &s.clipboard, nullptr,
                          &s.sharing, game->options.keeps_progress() && !folder},
            std::move(setup));
        if (!open_scene(*shell, game->options)) return 2;
        game->shell = shell.get();
        game->app = std::move(shell);
    }
    // A hidden page pauses the run at once, as a phone's background notice does; its own notices
    // come with the next frame, once the page is shown again.
    game->page = std::make_unique<BrowserPage>([app = game->app.get()] {
        AppEvent away;
        away.type = AppEvent::Type::BACKGROUND;
        app->handle(away);
    });
    game->loop = std::make_unique<GameLoop>(*game->display.window, *game->display.renderer, *game->app, game->options,
                                            [game = game.get()] { follow_the_page(*game); }, started,
                                            game->script ? &*game->script : nullptr);
    run_frames([game] { return game->loop->frame(); }, [game] { return game->loop->finish(); });
}

}  // namespace
}  // namespace solvane

int main(int argc, char** argv) { return solvane::stopped_before_frames(solvane::start_game(argc, argv)); }
