// The toolkit every scenery builder uses: the interface palette, three shared unit meshes,
// one flat-colour material per colour, and makers that colour, place and scale a part
// under a parent. Sharing meshes and materials is what lets the street merge parts into
// instanced batches.
#pragma once

#include <cstddef>
#include <string>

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

    TovrinArt() = delete;

    static const MeshRef& cube();  // 1 × 1 × 1
    static const MeshRef& ball();  // diameter 1: 12 segments around, 6 rings
    static const MeshRef& tube();  // 1 high, diameter 1: 10 sides, both ends capped

    // "rrggbbaa" in lowercase, with "!" after it for the unshaded material.
    static std::string material_key(const Color& color, bool flat);
    static MaterialRef material(const Color& color, bool flat = false);
    static std::size_t cached_materials();

    static MeshInstance* part(Node* parent, MeshRef mesh, glm::vec3 at, glm::vec3 size, const Color& color,
                              bool flat = false);
    static MeshInstance* box(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat = false);
    static MeshInstance* ellipsoid(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat = false);
    static MeshInstance* cylinder(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat = false);
    static Node* joint(Node* parent, glm::vec3 at);
    // The twelve edges of the unit cube, unshaded; move and scale it onto the box to outline.
    static MeshInstance* wire(Node* parent, const Color& color);
};

}  // namespace solvane
