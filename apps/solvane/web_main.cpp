// The game's composition root in a browser: the game composed as on a desktop
// (game_composition.h), over the page's services: saves in IndexedDB, HTTP through fetch, frames
// from the page, buzzes, the clipboard, sharing, new tabs, the canvas's text input, the wake lock,
// the safe area and a phone's pixel density from the browser. The game's page gives it no options;
// only a challenge comes from its address (?mode=rewind&runner=…, as on the challenge page). The test
// page passes options as a command line, a script among them. Everything is owned by one object
// on the heap, since the page calls each frame after main has returned.
#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "platform/device/web_browser.h"
#include "platform/ui/window_text_input.h"
#include "platform/window/window.h"
#include "presentation/gallery/gallery_scenes.h"
#include "presentation/shell/game_loop.h"
#include "presentation/shell/input_script_player.h"
#include "presentation/shell/tovrin_shell.h"
#include "game_composition.h"
#include "shell_parts.h"

namespace solvane {
namespace {

// Where a script from the page address may save its screenshots (in memory, never the saves).
const char* const SCRIPT_SCREENSHOTS = "/tmp";

// The saves' folder among the in-memory files of a scene.
const char* const IN_MEMORY_FOLDER = "/in-memory";

// The browser's services, in the order they are made. A scene works on saves in memory, so
// that a demo never writes the player's own.
struct WebServices {
    WebServices(Window& window, const std::string& folder, bool keeps_progress)
        : saves(keeps_progress ? static_cast<Files&>(browser_files) : memory_files),
          data_folder(keeps_progress ? folder : IN_MEMORY_FOLDER),
          settings(ProjectSettings::load({executable_folder() + SETTINGS_FILE, data_folder + "/" + SETTINGS_FILE})),
          typing(window, clipboard) {}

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
    SdlWebBrowser browser;
    PageAddress page;
    // Text fields type through the canvas's text input and copy through the page's clipboard.
    ui::WindowTextInput typing;
};

struct WebGame {
    GameOptions options;
    std::optional<ScriptPlayer> script;
    Display display;
    std::unique_ptr<TovrinAssets> assets;  // after the display, so dropped before its GL context
    std::unique_ptr<WebServices> services;
    std::unique_ptr<ComposedGame> game;
    std::unique_ptr<LoopApp> gallery;
    LoopApp* app = nullptr;
    TovrinShell* shell = nullptr;  // none while a gallery scene is shown
    std::unique_ptr<BrowserPage> page;
    std::unique_ptr<GameLoop> loop;
};

// Once a frame, before its events: the page learns what the game shows (for the wake lock and
// the new-build notice) and the size of the last 3D picture, and the game the page's safe area,
// in drawable pixels.
void follow_the_page(WebGame& game) {
    const FrameStats& drawn = game.display.renderer->stats();
    game.page->show_scene_size(drawn.scene_width, drawn.scene_height);
    TovrinShell* shell = game.shell;
    const bool running = shell && shell->session().state() == TovrinShell::State::RUNNING;
    game.page->show(shell && shell->screen() == ScreenId::HOME, running);
    const auto insets = game.page->changed_safe_area();
    if (!shell) return;
    game.page->show_safe_rect(shell->hud.tree().safe());
    if (!insets) return;
    const float scale = game.display.window->pixel_scale();
    shell->hud.set_safe_area({insets->left * scale, insets->top * scale, insets->right * scale, insets->bottom * scale});
}

// The game on the browser's services; false once a scene could not be opened.
bool compose(WebGame& game) {
    // The page mounted $XDG_DATA_HOME on IndexedDB and loaded it before main.
    const auto folder = user_data_folder();
    if (!folder) std::fprintf(stderr, "no folder for the saves: progress is kept only until the tab closes\n");
    const bool keeps_progress = game.options.keeps_progress();
    game.services = std::make_unique<WebServices>(*game.display.window, folder.value_or("/data/solvane"), keeps_progress);
    WebServices& s = *game.services;
    for (const std::string& problem : s.settings.problems()) std::fprintf(stderr, "%s\n", problem.c_str());
    if (!s.audio.has_device()) std::fprintf(stderr, "no sound: %s\n", s.audio.error().c_str());
    PlatformServices platform{s.saves, s.data_folder, keeps_progress && !folder, s.settings, s.http, s.clock, s.random};
    platform.mixer = s.audio.has_device() ? &s.audio.mixer() : nullptr;
    platform.vibration = &s.vibration;
    platform.clipboard = &s.clipboard;
    platform.browser = &s.browser;
    platform.sharing = &s.sharing;
    platform.opening_link = &s.page;
    platform.text_input = &s.typing;
    platform.handheld = touch_screen();
    platform.display_dpi = touch_screen_dpi(game.display.window->pixel_scale());
    // A script waits on the shell's diagnostic lines, and the test page that plays it reads
    // them on the console (a debug build prints them anyway).
    std::function<void(const std::string&)> traced;
    if (game.script) {
        traced = [player = &*game.script](const std::string& line) {
            player->traced(line);
            if (!TovrinShell::DEBUG_BUILD) std::printf("TOVRIN_RUN %s\n", line.c_str());
        };
    }
    game.game = std::make_unique<ComposedGame>(*game.assets, game.options, platform, std::move(traced));
    if (!open_scene(game.game->shell(), game.options)) return false;
    game.shell = &game.game->shell();
    game.app = &game.game->app();
    return true;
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
        auto steps = load_script(game->options);
        if (!steps) return 2;
        std::string error;
        if (!keep_screenshots_in(*steps, SCRIPT_SCREENSHOTS, error)) {
            std::fprintf(stderr, "%s: %s\n", game->options.script.c_str(), error.c_str());
            return 2;
        }
        game->script.emplace(std::move(*steps), game->options.script);
    }
    game->display = std::move(*display);
    game->assets = std::make_unique<TovrinAssets>();
    if (is_gallery_scene(game->options.scene)) {
        game->gallery = gallery_app(*game->assets, game->options);
        game->app = game->gallery.get();
    } else if (!compose(*game)) {
        return 2;
    }
    // A hidden page pauses the run at once, as a phone's background notice does; its own notices
    // come with the next frame, once the page is shown again.
    game->page = std::make_unique<BrowserPage>([app = game->app] {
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
