#include "presentation/shell/game_loop.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "platform/gfx/screenshot.h"
#include "platform/window/asset_paths.h"
#include "platform/window/cpu_clock.h"
#include "platform/window/fixed_step.h"
#include "presentation/shell/debug_overlay.h"

namespace solvane {
namespace {

constexpr float OVERLAY_FONT_WEIGHT = 600.0f;
// Measurements leave out the first frames, which compile shaders and fill the glyph atlas.
constexpr int WARM_UP_FRAMES = 10;
// A stall longer than this (a breakpoint, a dragged window) is not played as game time.
constexpr double LONGEST_FRAME_SECONDS = 0.25;

bool pauses_the_loop(AppEvent::Type type) {
    return type == AppEvent::Type::BACKGROUND || type == AppEvent::Type::FOCUS_LOST;
}

bool resumes_the_loop(AppEvent::Type type) {
    return type == AppEvent::Type::FOREGROUND || type == AppEvent::Type::FOCUS_GAINED;
}

}  // namespace

std::shared_ptr<Font> load_game_font(FontFamily family, float weight) {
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

bool save_frame(const Renderer& renderer, const std::string& path, int width, int height) {
    std::string error;
    if (!write_png(path, width, height, renderer.read_pixels(width, height), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

bool LoopApp::screenshot(Renderer& renderer, const std::string& path, int width, int height, double) {
    return save_frame(renderer, path, width, height);
}

int run_loop(Window& window, Renderer& renderer, LoopApp& app, const GameOptions& options,
             const std::function<void()>& each_frame, std::chrono::steady_clock::time_point process_start,
             ScriptPlayer* script) {
    const double started = window.seconds();
    Label overlay;
    overlay.font = load_game_font(FontFamily::FREDOKA, OVERLAY_FONT_WEIGHT);
    overlay.position = {12.0f, 10.0f, 0.0f};
    overlay.height = 20.0f;
    overlay.color = Color::hex(0xffffff);
    overlay.outline_color = Color::hex(0x000000);
    overlay.outline = 0.7f;
    overlay.visible = options.debug;
    for (Label* l : app.screen_labels()) renderer.overlay_labels().push_back(l);
    renderer.overlay_labels().push_back(&overlay);

    for (int i = 0; i < options.advance; ++i) {
        app.tick();
        app.frame(FixedStep::TICK_SECONDS);
    }
    FixedStep clock;
    FrameCosts costs;
    bool paused = false;
    double last = window.seconds(), first_frame_ms = -1.0;
    const int warm_up = options.bench_frames > 0 ? WARM_UP_FRAMES : 0;
    const int total = options.bench_frames > 0 ? options.bench_frames + warm_up : options.frames;
    std::vector<double> frame_ms, cpu_ms;
    double update_ms = 0.0, render_ms = 0.0, prepare_ms = 0.0;
    double draw_calls = 0.0, triangles = 0.0;
    int exit_code = 0;
    double game_ms = 0.0;  // the scripts' clock: game time played since the first frame
    bool script_quits = false;

    for (int frame = 0; !app.wants_quit() && !script_quits && (total == 0 || frame < total); ++frame) {
        const double cpu_start = thread_cpu_seconds();
        if (each_frame) each_frame();
        app.viewport(window.drawable_width(), window.drawable_height());
        std::vector<AppEvent> events = window.poll();
        ScriptFrame scripted;
        if (script) {
            scripted = script->advance(game_ms, window.pixel_scale(), [&app](std::string_view target, bool by_text) {
                return app.control_centre(target, by_text);
            });
            if (!scripted.error.empty()) {
                std::fprintf(stderr, "%s\n", scripted.error.c_str());
                exit_code = 1;
                break;
            }
            for (AppEvent& e : scripted.events) events.push_back(std::move(e));
            script_quits = scripted.quit;
        }
        for (const AppEvent& e : events) {
            // A hidden window for screenshots may lose a focus it never had, and a script plays on
            // whatever the desktop does with the window's focus; renders and scripts go on.
            if ((options.headless() || script) && (pauses_the_loop(e.type) || resumes_the_loop(e.type))) continue;
            if (pauses_the_loop(e.type)) paused = true;
            if (resumes_the_loop(e.type)) {
                paused = false;
                clock.reset();
            }
            if (e.type == AppEvent::Type::KEY_DOWN && e.key == Key::F3 && !e.repeat) overlay.visible = !overlay.visible;
            else app.handle(e);
        }
        const double now = window.seconds();
        const double dt =
            options.one_tick_per_frame() ? FixedStep::TICK_SECONDS : std::min(now - last, LONGEST_FRAME_SECONDS);
        last = now;
        const double update_start = thread_cpu_seconds();
        if (!paused) {
            for (int t = clock.advance(dt); t > 0; --t) app.tick();
            app.frame(dt);
            game_ms += dt * 1000.0;
        }
        const int w = window.drawable_width(), h = window.drawable_height();
        const double render_start = thread_cpu_seconds();
        app.draw(renderer, w, h, now - started);
        const double render_end = thread_cpu_seconds();
        const FrameStats stats = renderer.stats();
        if (overlay.visible) overlay.text = debug_overlay_text(costs, stats);
        overlay.position.x = float(w) - 20.0f * 17.0f;
        const double cpu = (thread_cpu_seconds() - cpu_start) * 1000.0;
        window.swap();
        const double frame_end = window.seconds();
        if (first_frame_ms < 0.0)
            first_frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - process_start).count();
        costs.add((frame_end - now) * 1000.0, cpu, (render_start - update_start) * 1000.0,
                  (render_end - render_start) * 1000.0);
        if (options.bench_frames > 0 && frame >= warm_up) {
            frame_ms.push_back((frame_end - now) * 1000.0);
            cpu_ms.push_back(cpu);
            update_ms += (render_start - update_start) * 1000.0;
            render_ms += (render_end - render_start) * 1000.0;
            prepare_ms += stats.prepare_ms;
            draw_calls += stats.draw_calls;
            triangles += stats.triangles;
        }
        for (const std::string& path : scripted.screenshots)
            if (!app.screenshot(renderer, path, w, h, now - started)) exit_code = 1;
        const bool last_frame = total > 0 && frame + 1 == total;
        if (last_frame && !options.screenshot.empty() &&
            !app.screenshot(renderer, options.screenshot, w, h, now - started)) {
            exit_code = 1;
        }
        const std::string gl_error = renderer.take_gl_error();
        if (!gl_error.empty()) {
            std::fprintf(stderr, "%s in frame %d\n", gl_error.c_str(), frame);
            if (options.headless()) exit_code = 1;
        }
    }

    if (options.bench_frames > 0 && !frame_ms.empty()) {
        const double n = double(frame_ms.size());
        std::vector<double> sorted = frame_ms;
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted[std::min(sorted.size() - 1, std::size_t(0.99 * n))];
        std::printf("{\"scene\":\"%s\",\"frames\":%d,\"frame_ms_mean\":%.3f,\"frame_ms_p99\":%.3f,\"cpu_ms\":%.3f,"
                    "\"update_ms\":%.3f,\"render_ms\":%.3f,\"scene_ms\":%.3f,\"draw_calls\":%.1f,\"triangles\":%.1f,\"first_frame_ms\":%.1f,"
                    "\"renderer\":\"%s\"}\n",
                    options.scene.c_str(), int(n), std::accumulate(frame_ms.begin(), frame_ms.end(), 0.0) / n, p99,
                    std::accumulate(cpu_ms.begin(), cpu_ms.end(), 0.0) / n, update_ms / n, render_ms / n, prepare_ms / n, draw_calls / n,
                    triangles / n,
                    first_frame_ms, window.renderer_name().c_str());
    }
    return exit_code;
}

}  // namespace solvane
