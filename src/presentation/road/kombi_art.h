// The kombi: the white township minibus with a coloured side stripe, built as one model of
// four surfaces (enamel, fittings, windows, silver) coloured per vertex, and cached by
// stripe colour in the asset context. Parked kombis on the road have fixed wheels and cast shadows; traffic
// kombis of the street roll on four separate wheel pivots.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/gfx/node.h"

namespace solvane {

class TovrinKombiArt {
public:
    static inline const Color WHITE = Color::hex(0xf5f1e5);
    static inline const Color RUBBER = Color::hex(0x2c2e30);
    static inline const Color TRIM = Color::hex(0x464946);
    static inline const Color GLASS = Color::hex(0x456173);
    static inline const Color STEEL = Color::hex(0xaab2ae);
    static inline const Color RED = Color::hex(0xaa4735);
    static inline const Color AMBER = Color::hex(0xd5a354);
    static inline const Color STRIPES[4] = {Color::hex(0x3f6893), Color::hex(0xa3453b), Color::hex(0x46715d),
                                            Color::hex(0xb48942)};
    static constexpr float WHEEL_RADIUS = 0.286f;
    static constexpr float AXLES[2] = {-1.05f, 1.03f};

    // One drawable part of a model: its triangles and the material they share.
    struct Surface {
        MeshRef mesh;
        MaterialRef material;
    };
    using Model = std::vector<Surface>;

    TovrinKombiArt() = default;
    TovrinKombiArt(const TovrinKombiArt&) = delete;
    TovrinKombiArt& operator=(const TovrinKombiArt&) = delete;

    // A new kombi in the parent at its origin: a group holding one instance per surface of
    // the cached model for that stripe and form.
    Node* instantiate_at(Node* parent, const Color& stripe, bool traffic = false);
    Model build_mesh(const Color& stripe, bool fixed_wheels);
    // Adds the four wheel pivots to a traffic kombi and returns them: sides −1 then +1, each
    // rear axle first. Turning a pivot about x rolls its wheel in place.
    std::vector<Node*> rolling_wheels(Node* kombi);

    // The cache key of a stripe and form: hex without alpha, "/traffic" for the traffic form.
    static std::string mesh_key(const Color& stripe, bool traffic);
    const std::map<std::string, Model>& meshes() const { return meshes_; }
    const Model& rolling_mesh(int side);

private:
    // One material per kind of surface, shared by every kombi; the vertex colours give every colour.
    std::map<std::pair<float, float>, MaterialRef> materials_;
    std::map<std::string, Model> meshes_;
    std::map<int, Model> rolling_;
};

}  // namespace solvane
