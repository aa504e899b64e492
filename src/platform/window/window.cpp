#include "platform/window/window.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/input/sdl_keys.h"

namespace solvane {

#ifdef __EMSCRIPTEN__
namespace {

// A browser's GL_RENDERER names only the browser; the driver beneath it, which tells software
// WebGL from a GPU, is behind an extension (none when the browser keeps it to itself).
EM_JS(char*, webgl_driver_name, (), {
    if (typeof GLctx === "undefined" || !GLctx) return 0;
    var info = GLctx.getExtension("WEBGL_debug_renderer_info");
    var name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
    if (!name) return 0;
    var size = lengthBytesUTF8(name) + 1;
    var text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});

// A touch waits while a slow frame is drawn, and SDL stamps its events only when the page
// sees them, which would stretch a quick tap past a tap's length on a slow phone; the
// browser's own stamp says when the finger moved. The wait of each finger's latest start,
// move and end is kept until the game reads it.
EM_JS(void, watch_touch_waits, (), {
    Module.solvaneTouchWaits = {};
    Module.solvaneTouchWaited = function(event) {
        var phase = event.type === "touchstart" ? 0 : event.type === "touchmove" ? 1 : 2;
        var wait = Math.max(0, performance.now() - event.timeStamp);
        for (var i = 0; i < event.changedTouches.length; ++i)
            Module.solvaneTouchWaits[phase + ":" + event.changedTouches[i].identifier] = wait;
    };
    ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function(type) {
        window.addEventListener(type, Module.solvaneTouchWaited, {capture: true, passive: true});
    });
});

EM_JS(void, stop_watching_touch_waits, (), {
    if (!Module.solvaneTouchWaited) return;
    ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function(type) {
        window.removeEventListener(type, Module.solvaneTouchWaited, {capture: true});
    });
    delete Module.solvaneTouchWaited;
    delete Module.solvaneTouchWaits;
});

// Phase 0 a start, 1 a move, 2 an end or a cancel; 0 ms for a touch the page saw at once.
EM_JS(int, touch_wait_ms, (int phase, double finger), {
    var key = phase + ":" + finger;
    var wait = (Module.solvaneTouchWaits && Module.solvaneTouchWaits[key]) || 0;
    if (Module.solvaneTouchWaits) delete Module.solvaneTouchWaits[key];
    return Math.round(wait);
});

}  // namespace
#endif

namespace {

AppEvent of_type(AppEvent::Type type) {
    AppEvent event;
    event.type = type;
    return event;
}

// Drawable pixels per window pixel across and down (pointer positions come in window pixels).
std::pair<float, float> drawable_scale(SDL_Window* window) {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return {w > 0 ? float(dw) / float(w) : 1.0f, h > 0 ? float(dh) / float(h) : 1.0f};
}

std::optional<AppEvent> window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return of_type(AppEvent::Type::RESIZED);
        // A browser's page going out of sight and back comes as hidden and shown.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: return of_type(AppEvent::Type::BACKGROUND);
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: return of_type(AppEvent::Type::FOREGROUND);
        case SDL_WINDOWEVENT_FOCUS_LOST: return of_type(AppEvent::Type::FOCUS_LOST);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return of_type(AppEvent::Type::FOCUS_GAINED);
        default: return std::nullopt;
    }
}

std::optional<AppEvent> key_event(const SDL_KeyboardEvent& e) {
    // The phone's back key is the system's back request, never a key a control could take.
    if (e.keysym.sym == SDLK_AC_BACK) {
        if (e.type == SDL_KEYDOWN && e.repeat == 0) return of_type(AppEvent::Type::BACK);
        return std::nullopt;
    }
    AppEvent event = of_type(e.type == SDL_KEYDOWN ? AppEvent::Type::KEY_DOWN : AppEvent::Type::KEY_UP);
    event.key = key_from_sdl(e.keysym.sym);
    event.repeat = e.repeat != 0;
    event.shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    event.ctrl = (e.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    event.time_ms = e.timestamp;
    return event;
}

std::optional<AppEvent> wheel_event(const SDL_MouseWheelEvent& e, SDL_Window* window) {
    if (e.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    AppEvent event = of_type(AppEvent::Type::WHEEL);
    event.wheel = float(e.y) * (e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    const auto [sx, sy] = drawable_scale(window);
    event.x = float(mx) * sx;
    event.y = float(my) * sy;
    return event;
}

std::optional<AppEvent> finger_event(const SDL_TouchFingerEvent& e, SDL_Window* window) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    AppEvent event = of_type(e.type == SDL_FINGERDOWN ? AppEvent::Type::POINTER_DOWN
                             : e.type == SDL_FINGERUP ? AppEvent::Type::POINTER_UP
                                                      : AppEvent::Type::POINTER_MOVE);
    event.x = e.x * float(dw);
    event.y = e.y * float(dh);
    event.dx = e.dx * float(dw);
    event.dy = e.dy * float(dh);
    event.pointer = (long long)(e.fingerId) + 1;
    event.time_ms = e.timestamp;
#ifdef __EMSCRIPTEN__
    const int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
    event.time_ms -= touch_wait_ms(phase, double(e.fingerId));
#endif
    return event;
}

std::optional<AppEvent> mouse_event(const SDL_Event& e, SDL_Window* window) {
    // A touch arrives as a finger above; the mouse copy SDL makes of it is dropped.
    if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return std::nullopt;
    // The left button is the mouse's finger; the others mean nothing to the game.
    if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
    const auto [sx, sy] = drawable_scale(window);
    AppEvent event;
    if (e.type == SDL_MOUSEMOTION) {
        event.type = AppEvent::Type::POINTER_MOVE;
        event.x = float(e.motion.x) * sx;
        event.y = float(e.motion.y) * sy;
        event.dx = float(e.motion.xrel) * sx;
        event.dy = float(e.motion.yrel) * sy;
        event.held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
    } else {
        event.type = e.type == SDL_MOUSEBUTTONDOWN ? AppEvent::Type::POINTER_DOWN : AppEvent::Type::POINTER_UP;
        event.x = float(e.button.x) * sx;
        event.y = float(e.button.y) * sy;
    }
    event.time_ms = e.common.timestamp;
    return event;
}

// What one of SDL's events means to the game; none for the events it ignores.
std::optional<AppEvent> app_event(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_QUIT: return of_type(AppEvent::Type::QUIT);
        case SDL_APP_WILLENTERBACKGROUND: return of_type(AppEvent::Type::BACKGROUND);
        case SDL_APP_DIDENTERFOREGROUND: return of_type(AppEvent::Type::FOREGROUND);
        case SDL_WINDOWEVENT: return window_event(e.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return key_event(e.key);
        case SDL_TEXTINPUT: {
            AppEvent event = of_type(AppEvent::Type::TEXT_INPUT);
            event.text = e.text.text;
            event.time_ms = e.text.timestamp;
            return event;
        }
        case SDL_TEXTEDITING: {
            AppEvent event = of_type(AppEvent::Type::TEXT_EDITING);
            event.text = e.edit.text;
            event.edit_cursor = e.edit.start;
            return event;
        }
        case SDL_MOUSEWHEEL: return wheel_event(e.wheel, window);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return finger_event(e.tfinger, window);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return mouse_event(e, window);
        default: return std::nullopt;
    }
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Impl() {
#ifdef __EMSCRIPTEN__
        stop_watching_touch_waits();
#endif
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    // GLES through EGL everywhere, so desktop and Android run the same path and shaders.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The 3D picture has a depth buffer of its own; the screen only gets it and the interface
    // drawn over it, so a depth buffer there would only be cleared (and, in a browser, be
    // cleared after every frame) for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_StopTextInput();  // on only while a text field has the focus
#ifdef __EMSCRIPTEN__
    watch_touch_waits();
#endif
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::vector<AppEvent> Window::poll() {
    std::vector<AppEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (auto event = app_event(e, impl_->window)) events.push_back(std::move(*event));
    return events;
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

int Window::drawable_width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawable_height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

float Window::pixel_scale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w > 0 ? float(drawable_width()) / float(w) : 1.0f;
}

float Window::display_dpi() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0.0f;
    return diagonal;
}

double Window::seconds() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void Window::start_text_input(int x, int y, int w, int h) {
    // SDL takes the rectangle in window points, not drawable pixels.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    SDL_GL_GetDrawableSize(impl_->window, &dw, &dh);
    const float sx = dw > 0 ? float(ww) / float(dw) : 1.0f, sy = dh > 0 ? float(wh) / float(dh) : 1.0f;
    SDL_Rect r{int(float(x) * sx), int(float(y) * sy), int(float(w) * sx), int(float(h) * sy)};
    SDL_SetTextInputRect(&r);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Window::stop_text_input() {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

std::string Window::renderer_name() const {
#ifdef __EMSCRIPTEN__
    const std::unique_ptr<char, decltype(&std::free)> driver(webgl_driver_name(), &std::free);
    if (driver) return driver.get();
#endif
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace solvane
