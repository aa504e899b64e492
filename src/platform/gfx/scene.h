// What one frame shows: the node tree, the camera, the environment (sky, fog, lights),
// and the full-screen passes laid over the finished 3D picture.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/gfx/camera.h"
#include "platform/gfx/color.h"
#include "platform/gfx/draw_list.h"
#include "platform/gfx/material.h"
#include "platform/gfx/node.h"

namespace solvane {

struct Sky {
    bool enabled = true;
    Color top = Color::hex(0x79b6df);
    Color horizon = Color::hex(0xe1eeef);
    Color ground_horizon = Color::hex(0xcfe2ee);
    Color ground_bottom = Color::hex(0xa4583a);
    float fog_amount = 0.0f;  // how far the fog colour covers the sky
};

struct Fog {
    bool enabled = false;
    Color color = Color::hex(0xcfdbdf);
    float start = 58.0f;  // metres from the camera
    float end = 138.0f;
};

struct DirectionalLight {
    bool enabled = true;
    glm::vec3 direction{-0.289f, -0.839f, -0.462f};  // the way the light travels
    Color color = Color::hex(0xfff1dc);
    float energy = 0.78f;
    bool shadows = true;
    float shadow_distance = 33.0f;  // shadows are cast within this reach of the camera
    float shadow_blur = 1.0f;
};

struct PointLight {
    bool enabled = false;
    glm::vec3 position{0.0f};
    float range = 6.0f;
    Color color = Color::hex(0xffffff);
    float energy = 1.0f;
    std::uint32_t layer_mask = 0xffffffffu;  // lights only meshes whose layers meet this mask
};

struct Environment {
    Color background = Color::hex(0x202830);  // behind everything when the sky is off
    Sky sky;
    Fog fog;
    Color ambient = Color::hex(0xe8ebef);
    float ambient_energy = 0.57f;
    DirectionalLight sun;
    PointLight point;
};

// A full-screen pass: a shader material whose fragment reads the picture so far through
// `scene_color` (sampler2D) and `screen_uv`, and writes the new picture.
struct FullscreenPass {
    bool visible = true;
    MaterialRef material;
};

struct Scene {
    Node root;
    Camera camera;
    Environment environment;
    std::vector<FullscreenPass*> passes;  // drawn in order after the 3D scene
    const DrawList* interface_layer = nullptr;  // drawn last, over everything (kept alive by its owner)
};

}  // namespace solvane
