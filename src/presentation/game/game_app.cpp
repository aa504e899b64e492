/*
 * Runs the game from its arguments to an exit code. It opens the window, the renderer and the
 * scene, then loops until the player quits or a set number of frames is drawn; each pass handles
 * events, advances the scene in whole ticks, passes on its sounds, renders, swaps and measures. A
 * headless run goes through the same loop with a fixed step and no audio. It can save its last
 * frame as a picture, and a benchmark ends by printing its averages.
 */
#include "presentation/game/game_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>

#include "platform/gfx/font.h"
#include "platform/gfx/renderer.h"
#include "platform/gfx/screenshot.h"
#include "platform/window/asset_paths.h"
#include "platform/window/cpu_clock.h"
#include "platform/window/fixed_step.h"
#include "platform/window/window.h"
#include "presentation/game/art_board.h"
#include "presentation/game/debug_overlay.h"
#include "presentation/game/game_audio.h"
#include "presentation/game/game_options.h"
#include "presentation/game/game_scenes.h"
#include "presentation/world/vision.h"

namespace solvane {
namespace {

constexpr float OVERLAY_FONT_WEIGHT = 600.0f;
// Measurements leave out the first frames, which compile shaders and fill the glyph atlas.
constexpr int WARM_UP_FRAMES = 10;

// A missing or unreadable font does not stop the game: the reason goes to stderr and the caller
// carries on with null.
std::shared_ptr<Font> load_font(FontFamily family, float weight) {
    std::string error;
    const std::string path = font_file(family);
    if (path.empty()) {
        std::fprintf(stderr, "fonts are not installed (run scripts/setup.sh): texts are left out\n");
        return nullptr;
    }
    auto font = Font::load(path, weight, font_file(FontFamily::SYMBOLS), error);
    if (!font) std::fprintf(stderr, "%s\n", error.c_str());
    return font;
}

std::string with_suffix(const std::string& path, const std::string& suffix) {
    const auto dot = path.rfind('.');
    // Only a dot in the file name counts. With "_0.5", "shots/haze.png" becomes
    // "shots/haze_0.5.png", while "out.d/haze" has its last dot in a folder and becomes
    // "out.d/haze_0.5".
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

// Prints why a write failed and leaves it to the caller to turn false into the exit code.
bool save_frame(const Renderer& renderer, const std::string& path, int w, int h) {
    std::string error;
    if (!write_png(path, w, h, renderer.read_pixels(w, h), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int run_game(const std::vector<std::string>& args, const Pilot& autopilot) {
    const auto process_start = std::chrono::steady_clock::now();
    std::string error;
    const auto options = parse_game_options(args, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), game_usage().c_str());
        // Bad arguments give 2; a window or renderer that cannot start gives 1.
        return 2;
    }
    WindowOptions window_options;
    window_options.width = options->width;
    window_options.height = options->height;
    // A headless run still opens a window, though hidden, because the renderer needs its GL
    // context. Without vsync its frames are not held to the display's rate.
    window_options.hidden = options->headless();
    window_options.vsync = !options->headless();
    window_options.resizable = !options->headless();
    auto window = Window::open(window_options, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double started = window->seconds();
    const std::string gl_renderer = window->renderer_name();
    if (options->samples_dropped_for(gl_renderer))
        std::fprintf(stderr, "%s draws on the CPU: multisampling is off (--samples 4 turns it on)\n",
                     gl_renderer.c_str());
    auto renderer = Renderer::create(error, options->samples_to_use(gl_renderer));
    if (!renderer) {
        std::fprintf(stderr, "the renderer cannot start: %s\n", error.c_str());
        return 1;
    }
    const auto font = load_font(FontFamily::FREDOKA, OVERLAY_FONT_WEIGHT);
    // Has to return an object even when it reports an error, since the overlay pass and the haze
    // updates below use it either way.
    auto vision = TovrinVision::from_assets(error);
    if (!error.empty()) std::fprintf(stderr, "%s: the haze is left out\n", error.c_str());

    std::unique_ptr<GameScene> game = make_game_scene(*options, font, autopilot);
    game->scene.passes.push_back(vision->overlay());
    // Headless renders and measurements stay silent.
    std::unique_ptr<GameAudio> audio;
    if (!options->headless()) audio = std::make_unique<GameAudio>(game_audio_folder());

    Label overlay;
    overlay.font = font;
    overlay.position = {12.0f, 10.0f, 0.0f};
    overlay.height = 20.0f;
    overlay.color = Color::hex(0xffffff);
    overlay.outline_color = Color::hex(0x000000);
    overlay.outline = 0.7f;
    overlay.visible = options->debug;
    // The renderer is handed plain pointers, so the scene's labels and the overlay must live until
    // the last render().
    for (Label* l : game->screen_labels) renderer->overlay_labels().push_back(l);
    renderer->overlay_labels().push_back(&overlay);

    // Moves the run on before anything is drawn, with a frame after each tick as in the loop
    // below.
    for (int i = 0; i < options->advance; ++i) {
        game->tick();
        game->frame(FixedStep::TICK_SECONDS);
    }
    // Drops the sounds of the skipped ticks, which would otherwise all reach the first frame
    // together.
    game->sound_events.clear();
    FixedStep clock;
    FrameCosts costs;
    bool pointer_held = false;
    float pointer_x = 0.0f, pointer_y = 0.0f;
    bool running = true, paused = false;
    double last = window->seconds(), first_frame_ms = -1.0;
    const int warm_up = options->bench_frames > 0 ? WARM_UP_FRAMES : 0;
    // A benchmark of 100 frames draws 110 and measures the last 100; the frames option then has no
    // say. A total of 0 means no limit.
    const int total = options->bench_frames > 0 ? options->bench_frames + warm_up : options->frames;
    std::vector<double> frame_ms, cpu_ms;
    double update_ms = 0.0, render_ms = 0.0, prepare_ms = 0.0;
    double draw_calls = 0.0, triangles = 0.0;
    int exit_code = 0;

    for (int frame = 0; running && (total == 0 || frame < total); ++frame) {
        const double cpu_start = thread_cpu_seconds();
        for (const AppEvent& e : window->poll()) {
            switch (e.type) {
                case AppEvent::Type::QUIT:
                case AppEvent::Type::BACK: running = false; break;
                case AppEvent::Type::BACKGROUND:
                case AppEvent::Type::FOCUS_LOST:
                    // A headless run must not stop here, as its hidden window need not have the
                    // focus.
                    paused = !options->headless();
                    if (audio) audio->suspended();
                    break;
                case AppEvent::Type::FOREGROUND:
                case AppEvent::Type::FOCUS_GAINED:
                    paused = false;
                    clock.reset();
                    if (audio) audio->resumed();
                    break;
                case AppEvent::Type::POINTER_DOWN:
                case AppEvent::Type::POINTER_UP:
                    pointer_held = e.type == AppEvent::Type::POINTER_DOWN;
                    pointer_x = e.x;
                    pointer_y = e.y;
                    break;
                case AppEvent::Type::POINTER_MOVE:
                    // The scene gets the movement since the last pointer event, not since the
                    // press. The position is kept up to date even with nothing held, so a new drag
                    // starts without a jump.
                    if (pointer_held) game->drag(e.x - pointer_x, e.y - pointer_y);
                    pointer_x = e.x;
                    pointer_y = e.y;
                    break;
                case AppEvent::Type::KEY_DOWN:
                    // A key held down counts as one press.
                    if (e.repeat) break;
                    if (e.key == Key::F3) overlay.visible = !overlay.visible;
                    else game->key(e.key);
                    break;
                default: break;
            }
        }
        const double now = window->seconds();
        // Headless frames each last one tick, so the motion does not depend on how fast the
        // machine draws. In a window, a stall of two seconds counts as 0.25, which keeps the game
        // from catching up in a long burst of ticks.
        const double dt = options->headless() ? FixedStep::TICK_SECONDS : std::min(now - last, 0.25);
        last = now;
        const double update_start = thread_cpu_seconds();
        if (!paused) {
            // A frame may hold no tick or several, depending on the time gathered so far, while
            // frame() runs once for each picture. Both are skipped during a pause, but rendering
            // goes on.
            for (int t = clock.advance(dt); t > 0; --t) game->tick();
            game->frame(dt);
        }
        if (audio) audio->frame(*game, paused ? 0.0 : dt);
        else game->sound_events.clear();
        vision->update_haze(game->haze(), false);
        const int w = window->drawable_width(), h = window->drawable_height();
        const double render_start = thread_cpu_seconds();
        renderer->render(game->scene, w, h, now - started);
        const double render_end = thread_cpu_seconds();
        const FrameStats stats = renderer->stats();
        // Set after render(), so the figures appear in the next picture and describe the frames
        // before it.
        if (overlay.visible) overlay.text = debug_overlay_text(costs, stats);
        // Keeps the text 340 pixels from the right edge, at x = 940 in a window 1280 wide; worked
        // out each frame because the window can be resized.
        overlay.position.x = float(w) - 20.0f * 17.0f;
        // Read before the swap, so work done there counts in the frame time but not in the CPU
        // time.
        const double cpu = (thread_cpu_seconds() - cpu_start) * 1000.0;
        window->swap();
        const double frame_end = window->seconds();
        // Set once, after the first swap. It counts from the top of this function and so includes
        // loading and any ticks skipped at the start.
        if (first_frame_ms < 0.0)
            first_frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - process_start).count();
        costs.add((frame_end - now) * 1000.0, cpu, (render_start - update_start) * 1000.0,
                  (render_end - render_start) * 1000.0);
        if (options->bench_frames > 0 && frame >= warm_up) {
            frame_ms.push_back((frame_end - now) * 1000.0);
            cpu_ms.push_back(cpu);
            update_ms += (render_start - update_start) * 1000.0;
            render_ms += (render_end - render_start) * 1000.0;
            prepare_ms += stats.prepare_ms;
            draw_calls += stats.draw_calls;
            triangles += stats.triangles;
        }
        const bool last_frame = total > 0 && frame + 1 == total;
        if (last_frame && !options->screenshot.empty()) {
            if (options->scene == "haze") {
                // The same moment at three strengths of haze.
                for (const auto& [amount, suffix] : {std::pair{0.0, "_0"}, {0.5, "_0.5"}, {1.0, "_1"}}) {
                    vision->update_haze(amount, false);
                    renderer->render(game->scene, w, h, now - started);
                    if (!save_frame(*renderer, with_suffix(options->screenshot, suffix), w, h)) exit_code = 1;
                }
            } else if (!save_frame(*renderer, options->screenshot, w, h)) {
                exit_code = 1;
            }
        }
        // Checked after each frame. In a window an error is only printed and play goes on; a
        // headless run also ends with exit code 1.
        const std::string gl_error = renderer->take_gl_error();
        if (!gl_error.empty()) {
            std::fprintf(stderr, "%s in frame %d\n", gl_error.c_str(), frame);
            if (options->headless()) exit_code = 1;
        }
    }

    if (options->bench_frames > 0 && !frame_ms.empty()) {
        const double n = double(frame_ms.size());
        std::vector<double> sorted = frame_ms;
        std::sort(sorted.begin(), sorted.end());
        // With 150 frames the index is int(148.5) = 148 of 0 to 149, the second slowest frame.
        const double p99 = sorted[std::min(sorted.size() - 1, std::size_t(0.99 * n))];
        // One JSON object on stdout, apart from the messages on stderr, so a program can read it.
        // Times and counts are averages per measured frame, except the 99th percentile and the
        // first frame; scene_ms is the renderer's own prepare_ms.
        std::printf("{\"scene\":\"%s\",\"frames\":%d,\"frame_ms_mean\":%.3f,\"frame_ms_p99\":%.3f,\"cpu_ms\":%.3f,"
                    "\"update_ms\":%.3f,\"render_ms\":%.3f,\"scene_ms\":%.3f,\"draw_calls\":%.1f,\"triangles\":%.1f,\"first_frame_ms\":%.1f,"
                    "\"renderer\":\"%s\"}\n",
                    options->scene.c_str(), int(n), std::accumulate(frame_ms.begin(), frame_ms.end(), 0.0) / n, p99,
                    std::accumulate(cpu_ms.begin(), cpu_ms.end(), 0.0) / n, update_ms / n, render_ms / n, prepare_ms / n, draw_calls / n,
                    triangles / n,
                    first_frame_ms, window->renderer_name().c_str());
    }
    return exit_code;
}

}  // namespace solvane
