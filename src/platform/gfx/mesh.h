// Geometry on the CPU side: triangles or lines, with optional texture coordinates,
// vertex colours (sRGB), skin weights and blend shapes. Meshes are shared between
// objects; the renderer keeps their GPU copies.
//
// Winding: front faces are counter-clockwise seen from outside, everywhere in the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

#include "platform/gfx/color.h"

namespace solvane {

struct Bounds {
    glm::vec3 lower{0.0f};
    glm::vec3 upper{0.0f};
    bool empty = true;

    void add(const glm::vec3& p);
    glm::vec3 centre() const { return (lower + upper) * 0.5f; }
    float across() const;  // corner to corner
};

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> position_deltas;
    std::vector<glm::vec3> normal_deltas;  // empty when the shape leaves normals alone
};

class Mesh;
using MeshRef = std::shared_ptr<Mesh>;

struct CoarseCopy {
    MeshRef mesh;           // no vertices: too small to draw there
    float below_px = 0.0f;  // stands in where the mesh's bounds span fewer pixels than this
};

class Mesh {
public:
    enum class Primitive { TRIANGLES, LINES };

    Primitive primitive = Primitive::TRIANGLES;
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;  // empty: positions taken in order
    std::vector<BlendShape> blend_shapes;
    // Coarser versions its maker made with it, finest first, for where it looks small; none:
    // the renderer makes its own.
    std::vector<CoarseCopy> distant;

    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    Bounds bounds() const;
    std::size_t element_count() const { return indices.empty() ? positions.size() : indices.size(); }
    std::size_t triangle_count() const {
        return primitive == Primitive::TRIANGLES ? element_count() / 3 : 0;
    }
    bool skinned() const { return !joints.empty() && joints.size() == positions.size(); }
    int blend_shape_index(const std::string& shape) const;
    // Fills missing normals from the faces, so a builder may leave them out.
    void compute_normals();

    // Bumped whenever the vertex data changes after the first draw, so it is sent again.
    void changed() { ++version; }
    std::uint64_t version = 0;
    // Expires with the mesh: a renderer holding a copy learns that it may free it.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace solvane
