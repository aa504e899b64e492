// Looks at our people without the game: builds every figure, poses it at a clip fraction,
// skins it on the CPU and draws it from the front, side and back into one PNG.
//   solvane-character-preview OUT.png [CLIP] [FRACTION]
#include <cmath>
#include <cstdio>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "character_gen/cast.h"
#include "character_gen/motion.h"
#include "platform/gfx/renderer.h"
#include "platform/gfx/screenshot.h"
#include "platform/gfx/material.h"
#include "platform/window/window.h"

using namespace character_gen;

namespace {

// Colours and choices for a runner body. A null skin marks an authored figure, which keeps its own
// materials and all its meshes; shape is an index into the body mesh's blend shapes.
struct Look {
    const char* skin;
    const char* shirt;
    const char* shorts;
    const char* shoe;
    const char* accent;
    float trim;
    int outfit;
    int shape;
    const char* hair;
};

// Builds one matrix per bone that carries a vertex from the rest pose to the posed figure. The
// first pass needs each parent's matrix finished before its children, which the order of Bone
// provides. With no turns and no lift, every result is the identity.
std::vector<glm::mat4> skin_matrices(const Figure& f, const Pose& pose) {
    std::vector<glm::mat4> world(BONE_COUNT);
    for (int b = 0; b < BONE_COUNT; ++b) {
        const int parent = bone_parent(b);
        glm::vec3 local = f.skeleton.rest[std::size_t(b)] - (parent < 0 ? glm::vec3(0.0f) : f.skeleton.rest[std::size_t(parent)]);
        // Lifting the pelvis alone moves the whole figure, as every other bone descends from it.
        if (b == PELVIS) local += pose.lift;
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), local) * glm::mat4_cast(rotation_of(pose.turn[std::size_t(b)]));
        world[std::size_t(b)] = parent < 0 ? m : world[std::size_t(parent)] * m;
    }
    // Bones rest unrotated, so undoing the rest pose is only a translation. It needs its own pass,
    // because the first one multiplies by parent matrices that must not have it yet.
    for (int b = 0; b < BONE_COUNT; ++b)
        world[std::size_t(b)] = world[std::size_t(b)] * glm::translate(glm::mat4(1.0f), -f.skeleton.rest[std::size_t(b)]);
    return world;
}

// Skins every vertex but keeps only the listed triangles, so the original indices stay valid
// without renumbering.
solvane::MeshRef posed_mesh(const MeshData& m, const std::vector<int>& triangles, const std::vector<glm::mat4>& joints,
                            int shape) {
    auto mesh = std::make_shared<solvane::Mesh>();
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        glm::vec3 p = m.positions[i];
        // The offsets are measured in the rest pose, so they go on before skinning. A shape of -1,
        // or one past the end, leaves the mesh as it is.
        if (shape >= 0 && shape < int(m.shapes.size())) p += 0.84f * m.shapes[std::size_t(shape)].position_deltas[i];
        glm::mat4 s(0.0f);
        // The four weights should add up to 1; a smaller sum would pull the vertex towards the
        // origin, as w is dropped afterwards.
        for (int k = 0; k < 4; ++k) s += m.skin[i].weights[std::size_t(k)] * joints[std::size_t(m.skin[i].bones[std::size_t(k)])];
        mesh->positions.push_back(glm::vec3(s * glm::vec4(p, 1.0f)));
        mesh->uvs.push_back(m.uvs[i]);
    }
    for (int t : triangles)
        for (int k = 0; k < 3; ++k) mesh->indices.push_back(m.indices[std::size_t(3 * t + k)]);
    // Normals come from the posed positions; the source normals and the shape's normal offsets are
    // not used.
    mesh->compute_normals();
    return mesh;
}

// The parsed result is dereferenced at once, so text has to be a colour that parse accepts.
solvane::Color hex(const char* text) { return *solvane::Color::parse(text); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [CLIP] [FRACTION]\n", argv[0]);
        return 2;
    }
    const std::string clip_name = argc > 2 ? argv[2] : "Idle";
    const float fraction = argc > 3 ? std::stof(argv[3]) : 0.26f;
    // A fourth argument, faces or closeup, changes only the camera; other text keeps the full
    // view.
    const std::string view = argc > 4 ? argv[4] : "";
    const bool faces = view == "faces";
    const bool closeup = view == "closeup";
    std::string error;
    solvane::WindowOptions options;
    options.width = 1600;
    options.height = 900;
    options.hidden = true;
    auto window = solvane::Window::open(options, error);
    // The comma makes the return value 1 after the message is printed; a usage error returns 2
    // instead.
    if (!window) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    auto renderer = solvane::Renderer::create(error);
    if (!renderer) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    auto clothing = solvane::ShaderSource::load_fragment(SOLVANE_SOURCE_ASSETS "/v1/clothing.glsl", error);
    if (!clothing) return std::fprintf(stderr, "%s\n", error.c_str()), 1;

    const Clip* clip = nullptr;
    for (const Clip& c : all_clips())
        if (c.name == clip_name) clip = &c;
    if (!clip) return std::fprintf(stderr, "no clip %s\n", clip_name.c_str()), 1;
    // Calls the clip directly rather than through key_pose, so the fraction need not fall on a
    // key. A fraction of 0.5 samples the middle of the clip.
    const Pose pose = clip->pose(fraction * clip->duration);

    solvane::Scene scene;
    scene.environment.sky.enabled = false;
    scene.environment.background = solvane::Color::hex(0xd9d4c8);
    scene.environment.point.enabled = true;
    scene.environment.point.position = {0.0f, 2.4f, 3.0f};
    scene.environment.point.energy = 0.5f;
    scene.environment.point.range = 9.0f;

    const std::vector<std::pair<Figure, Look>> cast = {
        {runner_body(true), {"#925931", "#07584c", "#25305B", "#EFE9DE", "#FFDC6A", 0.58f, 1, 0, "hair_long"}},
        {runner_body(false), {"#5A3420", "#dbcbb1", "#374856", "#ECEFF1", "#292929", 0.2f, 2, 0, "hair_buzzed"}},
        {runner_body(false), {"#825139", "#B63030", "#272645", "#F4C857", "#FBE4C7", 0.65f, 1, 1, "hair_simpleparted"}},
        {runner_body(true), {"#8F5435", "#A75BD2", "#472371", "#E9CCD2", "#F8BAE9", 0.6f, 3, 1, "hair_long"}},
        {runner_body(false), {"#916043", "#353448", "#354635", "#C2DEAC", "#DDEDA5", 0.63f, 2, 2, "hair_simpleparted"}},
        {authored_lirae(), {}},
        {authored_veska(), {}},
    };
    const float turns[3] = {0.0f, 1.5708f, 3.14159f};
    for (std::size_t c = 0; c < cast.size(); ++c) {
        const Figure& f = cast[c].first;
        const Look& look = cast[c].second;
        // One set of matrices serves all the meshes and all three views of a figure.
        const std::vector<glm::mat4> joints = skin_matrices(f, pose);
        // Kept in the same order as f.materials, because meshes and triangles refer to materials
        // by index.
        std::vector<solvane::MaterialRef> materials;
        for (const Material& m : f.materials) {
            auto mat = std::make_shared<solvane::Material>();
            mat->base_color = solvane::Color::hex(m.color);
            mat->roughness = m.roughness;
            if (m.glows) {
                mat->emission = mat->base_color;
                mat->emission_energy = 1.0f;
            }
            materials.push_back(mat);
        }
        if (look.skin) {
            auto paint = std::make_shared<solvane::Material>();
            paint->shader = clothing;
            paint->uniforms = {{"skin", hex(look.skin)},     {"shirt", hex(look.shirt)}, {"shorts", hex(look.shorts)},
                               {"shoes", hex(look.shoe)},    {"sole", hex("#282424")},   {"accent", hex(look.accent)},
                               {"trim", look.trim},          {"outfit", look.outfit},    {"portrait_light", 1.0f}};
            // The clothing paint takes over slot 0, so triangles that use material 0 pick it up
            // without any change to their indices.
            materials[0] = paint;
        }
        for (int view = 0; view < 3; ++view) {
            solvane::Node* holder = scene.root.add();
            holder->position = {(float(c) - 3.0f) * 1.05f + (float(view) - 1.0f) * 0.0f, 0.0f, -float(view) * 2.2f};
            // Seven figures stand 0.75 apart, centred on the fourth, from x = -2.25 to 2.25. The
            // views are stacked 1.9 apart, with front, side and back at y = 1.05, -0.85 and -2.75.
            holder->position = {(float(c) - 3.0f) * 0.75f, float(1 - view) * 1.9f - 0.85f, 0.0f};
            holder->rotation.y = turns[view];
            for (const FigureMesh& fm : f.meshes) {
                std::string lower = fm.name;
                for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                // Of a runner body's hair meshes, only the one named in its look is drawn. The
                // mesh name is lowered first, so look.hair must be written in lower case.
                if (look.skin && lower.rfind("hair_", 0) == 0 && lower != look.hair) continue;
                std::map<int, std::vector<int>> by_material;
                // Each material needs its own mesh instance, so triangles are grouped first. With
                // no per-triangle list, the whole mesh uses fm.material.
                for (std::size_t t = 0; t < fm.mesh.triangle_count(); ++t)
                    by_material[fm.triangle_materials.empty() ? fm.material : fm.triangle_materials[t]].push_back(int(t));
                for (const auto& [material, triangles] : by_material) {
                    auto* part = holder->add<solvane::MeshInstance>(
                        posed_mesh(fm.mesh, triangles, joints, lower == "superhero_body" ? look.shape : -1),
                        materials[std::size_t(material)]);
                    part->layers = 3;
                }
            }
        }
    }
    scene.camera.fov_y_degrees = 30.0f;
    // At this distance a 30 degree view covers 2 * 12.5 * tan(15°), about 6.7 units of height,
    // enough for the three rows.
    scene.camera.position = {0.0f, 0.0f, 12.5f};
    scene.camera.look_at({0.0f, -0.05f, 0.0f});
    if (closeup) {
        // Aimed 1.5 above the base of the front row at 1.05, and nearer the second and third
        // figures than the middle.
        scene.camera.position = {-1.1f, 2.6f, 2.4f};
        scene.camera.look_at({-1.1f, 2.55f, 0.0f});
    }
    if (faces) {
        scene.camera.position = {0.0f, 2.45f, 5.5f};
        scene.camera.look_at({0.0f, 2.45f, 0.0f});
    }
    renderer->render(scene, options.width, options.height);
    // Only the first problem is printed, and the picture is still written, so a message here does
    // not change the exit code.
    if (!renderer->problems().empty()) std::fprintf(stderr, "%s\n", renderer->problems().front().c_str());
    const auto pixels = renderer->read_pixels(options.width, options.height);
    if (!solvane::write_png(argv[1], options.width, options.height, pixels, error))
        return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    return 0;
}
