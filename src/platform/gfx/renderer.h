// Draws a scene with OpenGL ES 3.0: shadow map, opaque objects sorted by shader, material
// and mesh (repeats merged into instanced draws), the sky, blended objects back to front,
// labels, then the full-screen passes. Lighting happens in linear light; the picture is
// encoded to sRGB once: when it reaches the screen, or, when it is drawn smaller than the
// window, at its own size just before it is scaled up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/render_quality.h"
#include "platform/gfx/scene.h"

namespace solvane {

struct FrameStats {
    int draw_calls = 0;
    int triangles = 0;
    int shadow_triangles = 0;  // of triangles, those drawn into the shadow map
    int batches = 0;  // instanced draws of more than one copy
    int objects = 0;  // meshes and batch copies drawn
    int culled = 0;
    double prepare_ms = 0.0;  // our own share: walking the tree, culling, sorting, packing copies
    int interface_draw_calls = 0;  // of draw_calls, the interface layer's
    int gpu_meshes = 0;  // meshes and textures with a GPU copy after the frame
    int gpu_textures = 0;
    int scene_width = 0;  // the 3D picture's size before it is scaled up to the window
    int scene_height = 0;
};

class Renderer {
public:
    // Needs a current GL ES 3.0 context; empty with a message in `error` when a built-in program fails.
    // `samples` above 0 smooths the edges of the 3D picture (as far as the driver allows).
    static std::unique_ptr<Renderer> create(std::string& error, int samples = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // `screen_labels` are drawn over everything in this frame alone (the debug overlay, HUD texts):
    // x, y in pixels from the top left, height in pixels. They, like the scene, must stay alive
    // until the next frame, as read_pixels shows the last frame again.
    void render(Scene& scene, int width, int height, double time = 0.0,
                const std::vector<const Label*>& screen_labels = {});
    // Holds for every later frame; the default is the full picture.
    void set_quality(const RenderQuality& quality);
    const FrameStats& stats() const;
    // Frees the GPU copies of meshes and textures while the context is still current (before it
    // goes away); the next frame sends what it draws again.
    void drop_gpu_resources();
    // The last frame as RGBA (with its screen labels), top row first.
    std::vector<std::uint8_t> read_pixels(int width, int height) const;
    // First GL error since the last call, or empty.
    std::string take_gl_error() const;
    // Problems met while drawing (a shader material that does not compile), each once.
    const std::vector<std::string>& problems() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace solvane
