// One hidden window and renderer shared by the render tests of this binary; the tests skip
// when the machine cannot make a GL ES 3.0 context (no display, no driver), or fail where it
// must (support/needs.h).
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/renderer.h"
#include "platform/window/window.h"
#include "support/needs.h"

namespace solvane::testing {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;

struct GlContext {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
};

// Never torn down: the GL driver stays loaded to the end, so the leak checker can name (and
// the suppressions in lsan_suppressions.cpp can pass over) what the driver itself leaves behind.
inline GlContext& gl() {
    static GlContext* context = [] {
        // Few rasteriser threads: the tests draw tiny pictures, and the leak checker stops
        // every thread at exit, which is where a busy machine makes it stumble.
        setenv("LP_NUM_THREADS", "2", 0);
        // The driver writes compiled shaders to its disk cache from a thread of its own, which
        // can still be finishing as the leak checker stops the world at exit, and crashes it.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        auto* c_ptr = new GlContext();
        GlContext& c = *c_ptr;
        WindowOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        c.window = Window::open(options, c.error);
        if (c.window) c.renderer = Renderer::create(c.error);
        return c_ptr;
    }();
    return *context;
}

struct Pixel {
    int r, g, b;
};

inline Pixel pixel_at(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::size_t i = (std::size_t(y) * WIDTH + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

inline std::vector<std::uint8_t> draw(Scene& scene) {
    gl().renderer->render(scene, WIDTH, HEIGHT);
    return gl().renderer->read_pixels(WIDTH, HEIGHT);
}

}  // namespace solvane::testing

#define SOLVANE_NEED_GL()                                                                        \
    do {                                                                                         \
        if (!::solvane::testing::gl().renderer) SOLVANE_MISSING("no GL: " << ::solvane::testing::gl().error); \
    } while (0)
