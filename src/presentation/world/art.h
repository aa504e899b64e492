// The toolkit every scenery builder uses: the interface palette, four shared unit meshes,
// one flat-colour material per colour, and makers that colour, place and scale a part
// under a parent. Sharing meshes and materials is what lets the street merge parts into
// instanced batches; one toolkit serves every scene of a GL context.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/gfx/color.h"
#include "platform/gfx/node.h"

namespace solvane {

class TovrinArt {
public:
    static inline const Color PAPER = Color::hex(0xeffeea);
    static inline const Color LIME = Color::hex(0xe4fb91);
    static inline const Color AQUA = Color::hex(0x63ebf4);
    static inline const Color AMBER = Color::hex(0xffc465);
    static inline const Color ALERT = Color::hex(0xff8977);
    static constexpr float ROUGHNESS = 0.94f;

    TovrinArt();
    TovrinArt(const TovrinArt&) = delete;
    TovrinArt& operator=(const TovrinArt&) = delete;

    const MeshRef& cube() const { return cube_; }  // 1 × 1 × 1
    const MeshRef& ball() const { return ball_; }  // diameter 1: 12 segments around, 6 rings
    const MeshRef& tube() const { return tube_; }  // 1 high, diameter 1: 10 sides, both ends capped
    // The round ones come with coarser copies of themselves for where they look small.

    // "rrggbbaa" in lowercase, with "!" after it for the unshaded material.
    static std::string material_key(const Color& color, bool flat);
    MaterialRef material(const Color& color, bool flat = false);
    std::size_t cached_materials() const { return materials_.size(); }

    MeshInstance* part(Node* parent, MeshRef mesh, glm::vec3 at, glm::vec3 size, const Color& color,
                       bool flat = false);
    MeshInstance* box(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat = false);
    MeshInstance* ellipsoid(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat = false);
    MeshInstance* cylinder(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat = false);
    // Flat on the ground, facing up: `size` across x and z (a blob of shade under a figure).
    MeshInstance* disc(Node* parent, glm::vec3 at, glm::vec2 size, const Color& color);
    static Node* joint(Node* parent, glm::vec3 at);
    // The twelve edges of the unit cube, unshaded; move and scale it onto the box to outline.
    MeshInstance* wire(Node* parent, const Color& color);

private:
    MeshRef cube_;
    MeshRef ball_;
    MeshRef tube_;
    MeshRef disc_;  // 12 corners round
    std::unordered_map<std::string, MaterialRef> materials_;
};

}  // namespace solvane
