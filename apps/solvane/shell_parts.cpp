/*
 * Turns the parsed options into what a composition root needs, in the order it needs it: options,
 * script, window with renderer, shell setup, then the opening scene. The early steps return
 * nothing after printing the reason on stderr, so a caller only has to stop. Missing looks or
 * sounds don't stop the start: they are reported or left empty, and the shell is set up without
 * them. No state is kept between calls.
 */
#include "shell_parts.h"

#include <cstdio>
#include <string>
#include <vector>

#include "content/heroes.h"
#include "platform/files/posix_files.h"
#include "platform/window/asset_paths.h"
#include "presentation/gallery/gallery_scenes.h"
#include "presentation/gallery/interface_scenes.h"
#include "presentation/gallery/screen_scenes.h"
#include "presentation/shell/game_loop.h"

namespace solvane {
namespace {

constexpr float CAPTION_FONT_WEIGHT = 600.0f;
constexpr std::size_t MAX_CREDITS_BYTES = 4096;

// A failed load gives a null pointer, which is passed on as it is to the shell setup or the
// gallery.
std::shared_ptr<const ShaderSource> haze_shader() {
    std::string error;
    auto shader = TovrinVision::load_shader(error);
    if (!shader) std::fprintf(stderr, "%s: the haze is left out\n", error.c_str());
    return shader;
}

// Keeps the slash at the end, so that a file name can be appended directly:
// "/game/audio/credits.txt" gives "/game/audio/". A path without a slash gives an empty folder.
std::string audio_folder() {
    const std::string credits = asset_path("audio/credits.txt");
    const auto slash = credits.rfind('/');
    return slash == std::string::npos ? std::string() : credits.substr(0, slash + 1);
}

}  // namespace

std::optional<GameOptions> game_options_or_usage(int argc, char** argv) {
    std::string error;
    auto options = parse_game_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) std::fprintf(stderr, "%s\n%s", error.c_str(), game_usage().c_str());
    else if (options->help) std::fputs(game_usage().c_str(), stdout);
    return options;
}

std::optional<std::vector<ScriptStep>> load_script(const GameOptions& options) {
    // 1 << 20 is 1,048,576 bytes, the 1 MB named in the message below.
    constexpr std::size_t LONGEST_SCRIPT = 1 << 20;
    const std::string& path = options.script;
    PosixFiles disk;
    const auto source = disk.read(path, LONGEST_SCRIPT);
    if (!source) {
        std::fprintf(stderr, "%s: cannot be read (missing, unreadable or over 1 MB)\n", path.c_str());
        return std::nullopt;
    }
    std::string error;
    auto steps = parse_script(*source, error);
    // Runs only on a script that parsed, so a parser's message is not overwritten; the check below
    // then serves both kinds of error.
    if (steps) error = unwritten_outputs(options, *steps);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return std::nullopt;
    }
    return steps;
}

std::optional<Display> open_display(const GameOptions& options) {
    WindowOptions window_options;
    window_options.width = options.width;
    window_options.height = options.height;
    // A headless run draws in a hidden window of fixed size, and without vsync its frames don't
    // wait for the display.
    window_options.hidden = options.headless();
    window_options.vsync = !options.headless();
    window_options.resizable = !options.headless();
    std::string error;
    Display display;
    display.window = Window::open(window_options, error);
    if (!display.window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return std::nullopt;
    }
    // The sample count depends on what the GL driver calls itself, which is known only once the
    // window is open; hence the window comes before the renderer.
    const std::string gl_renderer = display.window->renderer_name();
    if (options.samples_dropped_for(gl_renderer))
        std::fprintf(stderr, "%s draws on the CPU: multisampling is off (--samples 4 turns it on)\n",
                     gl_renderer.c_str());
    display.renderer = Renderer::create(error, options.samples_to_use(gl_renderer));
    // Returning here also closes the window, since `display` owns it.
    if (!display.renderer) {
        std::fprintf(stderr, "the renderer cannot start: %s\n", error.c_str());
        return std::nullopt;
    }
    return display;
}

// Fills only the part both platforms share; ComposedGame adds vibration, the handheld flag, the
// display's DPI, the child line and the trace callback before it makes the shell.
ShellSetup shell_setup(const GameOptions& options, Mixer* mixer) {
    ShellSetup setup;
    std::string problems;
    setup.hud_assets = TovrinHud::load_assets(problems);
    if (!problems.empty()) std::fprintf(stderr, "%s", problems.c_str());
    // Must follow the loading of the HUD assets, as the font is given their atlas and that
    // assignment replaces the whole of `hud_assets`.
    setup.caption_font = load_game_font(FontFamily::FREDOKA, CAPTION_FONT_WEIGHT, setup.hud_assets.atlas);
    setup.haze_shader = haze_shader();
    setup.mixer = mixer;
    setup.audio_folder = audio_folder();
    setup.music_credits = read_asset(asset_path("audio/credits.txt"), MAX_CREDITS_BYTES).value_or("");
    setup.autopilot = options.autopilot;
    // The condition covers both cases: seed 7 is passed on with fixed frames or with the
    // autopilot, and without either the shell gets -1 whatever the options' seed is.
    setup.first_seed = options.fixed_frames() || options.autopilot ? options.seed : -1;
    setup.diagnostic = options.hitboxes;
    return setup;
}

std::string child_line_setting(const ProjectSettings& settings) {
    std::string problem;
    std::string number = child_line_number(settings.text(CHILD_LINE_SETTING), problem);
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    return number;
}

bool open_scene(TovrinShell& shell, const GameOptions& options) {
    const auto& inset = options.safe_area;
    shell.hud.set_safe_area({float(inset[0]), float(inset[1]), float(inset[2]), float(inset[3])});
    // The interface learns the window's size before a scene builds a screen on it (the record's
    // confetti spreads across that width).
    shell.hud.layer(options.width, options.height);
    if (!options.script.empty()) return true;  // a script starts where a player does: at home
    // The one branch that can fail, as a screen scene also takes a variant; the scenes further
    // down always return true.
    if (is_screen_scene(options.scene)) {
        std::string error;
        if (stage_screen_scene(shell, options.scene, options.variant, error)) return true;
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // The remainder keeps the index inside the roster: with five heroes, seed 12 would pick index
    // 2. The same seed therefore shows the same hero in the showcase, the lineup and the podium.
    const int hero = int(options.seed % std::int64_t(TovrinHeroes::ALL.size()));
    if (options.scene == "home") return true;
    if (is_interface_scene(options.scene)) stage_interface_scene(shell, options);
    else if (options.scene == "showcase") shell.load_hero(std::string(TovrinHeroes::ALL[std::size_t(hero)].id));
    else if (options.scene == "lineup" || options.scene == "podium") {
        // The hero is chosen before the screen opens, so the screen is opened with that choice
        // already made.
        shell.set_preview_hero(hero);
        shell.open_screen(options.scene == "lineup" ? ScreenId::HEROES : ScreenId::SHOP);
    } else {
        // Any scene name not matched above ends up here, in a run.
        shell.start_run();
    }
    return true;
}

std::unique_ptr<LoopApp> gallery_app(TovrinAssets& assets, const GameOptions& options) {
    return std::make_unique<GalleryApp>(assets, options, load_game_font(FontFamily::FREDOKA, CAPTION_FONT_WEIGHT),
                                        haze_shader());
}

}  // namespace solvane
