// The game's one window with its OpenGL ES 3.0 context, and the app notices that come
// through it: resizes, going to the background and back, focus, and the back request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/keys.h"

namespace solvane {

struct WindowOptions {
    std::string title = "Solvane";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // screenshots and tests draw without showing anything
};

struct AppEvent {
    enum class Type { QUIT, RESIZED, BACKGROUND, FOREGROUND, FOCUS_LOST, FOCUS_GAINED, BACK, KEY_DOWN, KEY_UP,
                      POINTER_DOWN, POINTER_MOVE, POINTER_UP, WHEEL, TEXT_INPUT, TEXT_EDITING };
    Type type = Type::QUIT;
    Key key = Key::UNKNOWN;
    bool repeat = false;
    float x = 0.0f;  // pointer position in drawable pixels
    float y = 0.0f;
    float dx = 0.0f;  // a move's motion since the pointer's previous event
    float dy = 0.0f;
    long long pointer = 0;  // which finger; 0 for the mouse (its left button only)
    bool held = false;       // a mouse move with the left button down
    bool cancelled = false;  // the system took the touch away (a lift that is no gesture)
    std::int64_t time_ms = 0;  // monotonic; tap lengths are measured between events
    bool shift = false;     // keys: modifiers held
    bool ctrl = false;      // Control, or Command on a Mac
    float wheel = 0.0f;     // WHEEL: steps, positive away from the player
    std::string text;       // TEXT_INPUT: committed text; TEXT_EDITING: the composition so far
    int edit_cursor = 0;    // TEXT_EDITING: the composition's cursor, in code points
};

class Window {
public:
    // Empty with a message in `error` when no window or GL ES 3.0 context can be made.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Every event since the last call, in order.
    std::vector<AppEvent> poll();
    void swap();
    // Size in pixels of what GL draws into (larger than the window's size on high-DPI screens).
    int drawable_width() const;
    int drawable_height() const;
    // Drawable pixels per window pixel (2 on many high-density screens).
    float pixel_scale() const;
    // The display's dots per inch as the system tells them (diagonal); 0 when it does not know.
    float display_dpi() const;
    double seconds() const;  // monotonic
    std::string renderer_name() const;

    // Text entry: the on-screen keyboard and IME composition over a field (drawable pixels).
    void start_text_input(int x, int y, int w, int h);
    void stop_text_input();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace solvane
