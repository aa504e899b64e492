/*
 * Drives the app frame by frame until it, a script or the frame limit ends the run. A frame
 * delivers events, ticks the game, draws, swaps, then records costs and writes requested pictures.
 * Time is either real, turned into ticks by a clock, or a fixed number of ticks per frame for
 * repeatable renders and scripts. Failures along the way set an exit code that finish returns
 * after printing any measurements.
 */
#include "presentation/shell/game_loop.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "domain/runner.h"
#include "platform/files/posix_files.h"
#include "platform/gfx/screenshot.h"
#include "platform/window/asset_paths.h"
#include "platform/window/cpu_clock.h"

namespace solvane {
namespace {

constexpr float OVERLAY_FONT_WEIGHT = 600.0f;
// Measurements leave out the first frames, which compile shaders and fill the glyph atlas.
constexpr int WARM_UP_FRAMES = 10;
// A stall longer than this (a breakpoint, a dragged window) is not played as game time.
constexpr double LONGEST_FRAME_SECONDS = 0.25;
// Asking GL for its errors waits until the driver has caught up with every call before it (in a
// browser, a round trip to the process that draws): a played game asks about once a second,
// renders and measurements every frame.
constexpr int FRAMES_BETWEEN_ERROR_CHECKS = 60;

// Must stay paired with resumes_the_loop: each event that stops the game needs a counterpart that
// starts it again, or the loop stays paused.
bool pauses_the_loop(AppEvent::Type type) {
    return type == AppEvent::Type::BACKGROUND || type == AppEvent::Type::FOCUS_LOST;
}

bool resumes_the_loop(AppEvent::Type type) {
    return type == AppEvent::Type::FOREGROUND || type == AppEvent::Type::FOCUS_GAINED;
}

}  // namespace

std::shared_ptr<Font> load_game_font(FontFamily family, float weight, std::shared_ptr<GlyphAtlas> atlas) {
    std::string problems;
    auto font = load_family_font(family, weight, problems, std::move(atlas));
    // Problems are only reported; whatever font the loader returned is still handed on.
    if (!problems.empty()) std::fprintf(stderr, "%s", problems.c_str());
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

// Fails, with a line on stderr, both when the app has no interface to describe and when the file
// cannot be written.
bool save_ui_dump(LoopApp& app, const std::string& path, int width, int height) {
    const auto dump = app.ui_dump(width, height);
    if (!dump) {
        std::fprintf(stderr, "%s: this scene has no interface to dump\n", path.c_str());
        return false;
    }
    PosixFiles disk;
    if (disk.write(path, *dump, Files::Access::ORDINARY)) return true;
    std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
    return false;
}

// The default saves the frame the renderer holds and has no use for the draw time; an app can
// override it.
bool LoopApp::screenshot(Renderer& renderer, const std::string& path, int width, int height, double) {
    return save_frame(renderer, path, width, height);
}

GameLoop::GameLoop(Window& window, Renderer& renderer, LoopApp& app, const GameOptions& options,
                   std::function<void()> each_frame, std::chrono::steady_clock::time_point process_start,
                   ScriptPlayer* script)
    : window_(window), renderer_(renderer), app_(app), options_(options), each_frame_(std::move(each_frame)),
      process_start_(process_start), started_(window.seconds()), clock_(TovrinRunner::TICK_SECONDS),
      quality_(window.renderer_name(), !options.fixed_frames() || options.bench_frames > 0), script_(script) {
    overlay_.font = load_game_font(FontFamily::FREDOKA, OVERLAY_FONT_WEIGHT);
    overlay_.position = {12.0f, 10.0f, 0.0f};
    overlay_.height = 20.0f;
    overlay_.color = Color::hex(0xffffff);
    overlay_.outline_color = Color::hex(0x000000);
    overlay_.outline = 0.7f;
    overlay_.visible = options.debug;

    // Plays the requested ticks before anything is drawn, one app frame to each tick, so the first
    // picture already shows the game that far on.
    for (int i = 0; i < options.advance; ++i) {
        app.tick();
        app.frame(TovrinRunner::TICK_SECONDS);
    }
    // Read after the advance, so the time spent on it does not count towards the first frame's
    // step.
    last_ = window.seconds();
    warm_up_ = options.bench_frames > 0 ? WARM_UP_FRAMES : 0;
    // A total of 0 means no limit. Measuring 100 frames runs 110, the first 10 being warm-up.
    total_ = options.bench_frames > 0 ? options.bench_frames + warm_up_ : options.frames;
}

// Returns false when the loop should end, either before starting a frame or when a script reports
// an error, in which case nothing more is drawn.
bool GameLoop::frame() {
    if (app_.wants_quit() || script_quits_ || (total_ != 0 && frame_ >= total_)) return false;
    const int frame = frame_++;
    FrameTimes times;
    times.cpu_start = thread_cpu_seconds();
    if (each_frame_) each_frame_();
    // The app learns the current size before the events and the script's targets are worked out
    // against it.
    app_.viewport(window_.drawable_width(), window_.drawable_height());
    ScriptFrame scripted;
    if (!deliver_events(scripted)) return false;
    times.start = window_.seconds();
    const bool fixed = options_.fixed_frames();
    times.since_previous = times.start - last_;
    // With real time a two-second stall counts as 0.25 s; with fixed frames the machine's speed
    // plays no part.
    const double dt =
        fixed ? options_.frame_ticks * TovrinRunner::TICK_SECONDS : std::min(times.since_previous, LONGEST_FRAME_SECONDS);
    // Moves on during a pause as well, so the first step after resuming does not take in the whole
    // time paused.
    last_ = times.start;
    times.update_start = thread_cpu_seconds();
    // A pause stops ticks, app frames and the game clock together, while drawing goes on.
    if (!paused_) {
        // With real time the clock decides how many ticks are due, which may be none or several;
        // app_.frame still runs once, with the full dt.
        for (int t = fixed ? options_.frame_ticks : clock_.advance(dt); t > 0; --t) app_.tick();
        app_.frame(dt);
        game_ms_ += dt * 1000.0;
    }
    const int w = window_.drawable_width(), h = window_.drawable_height();
    // With fixed frames the picture's own animations follow the game clock too, so a script
    // draws the same frames however slowly the machine renders them.
    const double draw_time = fixed ? game_ms_ / 1000.0 : times.start - started_;
    renderer_.set_quality(quality_.next(graphics_choice()));
    times.render_start = thread_cpu_seconds();
    app_.draw(renderer_, w, h, draw_time, {&overlay_});
    times.render_end = thread_cpu_seconds();
    const FrameStats stats = renderer_.stats();
    // Written after the draw, so the overlay shows these figures in the next picture, and its
    // averages do not include this frame yet.
    if (overlay_.visible) overlay_.text = debug_overlay_text(costs_, stats);
    overlay_.position.x = float(w) - 20.0f * 17.0f;
    // Taken before the swap, so CPU time spent presenting the picture is left out; event handling
    // at the top of the frame is included.
    times.cpu_ms = (thread_cpu_seconds() - times.cpu_start) * 1000.0;
    window_.swap();
    times.end = window_.seconds();
    record_costs(frame, times, stats, w);
    save_outputs(frame, scripted.screenshots, w, h, draw_time);
    return true;
}

// Gathers the window's events first and appends the script's, so both go through the same handling
// below. Returns false only on a script error, which also sets the exit code.
bool GameLoop::deliver_events(ScriptFrame& scripted) {
    std::vector<AppEvent> events = window_.poll();
    if (script_) {
        // The script runs on game time, and finds its targets by asking the app where a control is
        // now.
        scripted = script_->advance(game_ms_, window_.pixel_scale(), [this](std::string_view target, bool by_text) {
            return app_.control_centre(target, by_text);
        });
        if (!scripted.error.empty()) {
            std::fprintf(stderr, "%s\n", scripted.error.c_str());
            exit_code_ = 1;
            return false;
        }
        for (AppEvent& e : scripted.events) events.push_back(std::move(e));
        script_quits_ = scripted.quit;
    }
    for (const AppEvent& e : events) {
        // A hidden window for screenshots may lose a focus it never had, and a script plays on
        // whatever the desktop does with the window's focus; renders and scripts go on.
        if ((options_.headless() || script_) && (pauses_the_loop(e.type) || resumes_the_loop(e.type))) continue;
        if (pauses_the_loop(e.type)) paused_ = true;
        if (resumes_the_loop(e.type)) {
            paused_ = false;
            clock_.reset();
        }
        // The toggling press is kept from the app. A held key's repeats do not flip the overlay
        // again; they go to the app like other keys.
        if (e.type == AppEvent::Type::KEY_DOWN && e.key == Key::F3 && !e.repeat) overlay_.visible = !overlay_.visible;
        else app_.handle(e);
    }
    return true;
}

void GameLoop::record_costs(int frame, const FrameTimes& times, const FrameStats& stats, int width) {
    const double frame_ms = (times.end - times.start) * 1000.0;
    const double update_ms = (times.render_start - times.update_start) * 1000.0;
    const double render_ms = (times.render_end - times.render_start) * 1000.0;
    // A negative value means not yet measured, so this is taken once, from process start to the
    // end of the first frame.
    if (first_frame_ms_ < 0.0)
        first_frame_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - process_start_).count();
    // The quality control sees the whole interval between frame starts, including work between
    // frames, whereas frame_ms covers only this frame from after its events to after the swap.
    quality_.observe(times.since_previous * 1000.0);
    costs_.add(frame_ms, times.cpu_ms, update_ms, render_ms);
    // The overlay's averages above take in each frame; the sums for the report skip the warm-up,
    // so with 10 such frames number 10 is the first kept.
    if (options_.bench_frames <= 0 || frame < warm_up_) return;
    frame_ms_.push_back(frame_ms);
    cpu_ms_.push_back(times.cpu_ms);
    update_ms_ += update_ms;
    render_ms_ += render_ms;
    prepare_ms_ += stats.prepare_ms;
    draw_calls_ += stats.draw_calls;
    interface_draw_calls_ += stats.interface_draw_calls;
    triangles_ += stats.triangles;
    // The share of the window's width the scene was drawn at: 960 in a 1920 window adds 0.5. The
    // max keeps a zero width from dividing by zero.
    scene_scale_ += double(stats.scene_width) / double(std::max(width, 1));
}

// A failed picture or dump sets the exit code but does not stop the others from being written.
void GameLoop::save_outputs(int frame, const std::vector<std::string>& screenshots, int w, int h, double draw_time) {
    for (const std::string& path : screenshots)
        if (!app_.screenshot(renderer_, path, w, h, draw_time)) exit_code_ = 1;
    // A script's quit ends the loop after this frame, which is then the last.
    const bool last_frame = (total_ > 0 && frame + 1 == total_) || script_quits_;
    // Frames count from 0, so of 30 the last is number 29.
    if (last_frame && !options_.screenshot.empty() &&
        !app_.screenshot(renderer_, options_.screenshot, w, h, draw_time)) {
        exit_code_ = 1;
    }
    if (last_frame && !options_.dump_ui.empty() && !save_ui_dump(app_, options_.dump_ui, w, h)) exit_code_ = 1;
    // A played game gets past this on frames 0, 60, 120 and so on.
    if (!options_.headless() && frame % FRAMES_BETWEEN_ERROR_CHECKS != 0) return;
    const std::string gl_error = renderer_.take_gl_error();
    if (!gl_error.empty()) {
        std::fprintf(stderr, "%s in frame %d\n", gl_error.c_str(), frame);
        // In a played game a GL error is only logged; a headless run fails on it.
        if (options_.headless()) exit_code_ = 1;
    }
}

// A choice given in the options wins over the app's own, even with fixed frames.
GraphicsChoice GameLoop::graphics_choice() const {
    if (options_.graphics) return *options_.graphics;
    const GraphicsChoice chosen = app_.graphics_choice();
    // Renders come out the same on every machine, which Auto, following the machine, would not.
    return chosen == GraphicsChoice::AUTO && options_.fixed_frames() ? GraphicsChoice::SHARP : chosen;
}

int GameLoop::finish() const {
    if (options_.bench_frames > 0 && !frame_ms_.empty()) {
        const double n = double(frame_ms_.size());
        std::vector<double> sorted = frame_ms_;
        std::sort(sorted.begin(), sorted.end());
        // With 250 samples the index is 247, leaving two slower frames above it; with 50 it is 49,
        // the slowest. The min keeps the index inside the list.
        const double p99 = sorted[std::min(sorted.size() - 1, std::size_t(0.99 * n))];
        // One line of JSON on stdout; the loop's error messages go to stderr, so the two can be
        // read apart. Times and counts are means per measured frame, except p99 and the first
        // frame.
        std::printf("{\"scene\":\"%s\",\"frames\":%d,\"frame_ms_mean\":%.3f,\"frame_ms_p99\":%.3f,\"cpu_ms\":%.3f,"
                    "\"update_ms\":%.3f,\"render_ms\":%.3f,\"scene_ms\":%.3f,\"draw_calls\":%.1f,\"interface_draw_calls\":%.1f,"
                    "\"triangles\":%.1f,\"first_frame_ms\":%.1f,\"renderer\":\"%s\",\"graphics\":\"%s\","
                    "\"scene_scale\":%.3f}\n",
                    options_.scene.c_str(), int(n), std::accumulate(frame_ms_.begin(), frame_ms_.end(), 0.0) / n, p99,
                    std::accumulate(cpu_ms_.begin(), cpu_ms_.end(), 0.0) / n, update_ms_ / n, render_ms_ / n,
                    prepare_ms_ / n, draw_calls_ / n, interface_draw_calls_ / n, triangles_ / n, first_frame_ms_,
                    window_.renderer_name().c_str(), quality_.tier() == GraphicsTier::SMOOTH ? "smooth" : "sharp",
                    scene_scale_ / n);
    }
    return exit_code_;
}

int run_loop(Window& window, Renderer& renderer, LoopApp& app, const GameOptions& options,
             const std::function<void()>& each_frame, std::chrono::steady_clock::time_point process_start,
             ScriptPlayer* script) {
    GameLoop loop(window, renderer, app, options, each_frame, process_start, script);
    // The body is empty because frame() does all the work and its result decides whether to go on.
    while (loop.frame()) {
    }
    return loop.finish();
}

}  // namespace solvane
