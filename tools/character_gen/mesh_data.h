// Triangle meshes as the generator builds them: positions with skin weights, a clothing code in
// the texture coordinates (u: region + angle round the limb, v: part + length along it), smooth
// normals, and blend shapes as position and normal offsets.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

namespace character_gen {

// Clothing regions, read back by the clothing shader from the integer part of u.
enum Region { SKIN = 0, SHIRT = 1, SHORTS = 2, SHOE = 3, CUFF = 4, SOLE = 5 };
// Body parts, from the integer part of v.
enum Part { TORSO = 0, ARM = 1, LEG = 2, HEAD_PART = 3, HAND = 4, FOOT = 5, FEATURE = 6 };

struct SkinWeights {
    std::array<int, 4> bones{0, 0, 0, 0};
    std::array<float, 4> weights{0, 0, 0, 0};

    static SkinWeights only(int bone);
    // Adds weight to a bone, keeping the four strongest influences.
    void add(int bone, float weight);
    void normalise();
};

using WeightField = std::function<SkinWeights(const glm::vec3&)>;

// What a triangle came from, so an authored hero can pick its material by it.
struct TriangleTag {
    int region = SKIN;
    int part = TORSO;
    int band = 0;     // ring band along the loft
    int segment = 0;  // step round the loft
    int segments = 1;
    float side = 0.0f;  // sign of x at the triangle's centre
    float v = 0.0f;     // mean length coordinate of its corners, 0..1
    glm::vec3 centre{0.0f};
};

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> position_deltas;
    std::vector<glm::vec3> normal_deltas;
};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<SkinWeights> skin;
    std::vector<int> smooth_group;  // normals are shared by equal positions within a group
    std::vector<std::uint32_t> indices;
    std::vector<TriangleTag> tags;
    std::vector<BlendShape> shapes;
    int next_group = 0;

    std::size_t triangle_count() const { return indices.size() / 3; }
    void compute_normals();
    // The blend shape that turns this mesh into `target` (the same build with other measures).
    void add_shape_towards(const std::string& name, const MeshData& target);
};

// One cross-section of a loft: an ellipse round `centre` in the plane of `side` and `front`,
// deeper in front than behind when the two depths differ.
struct Ring {
    glm::vec3 centre{0.0f};
    glm::vec3 side{1, 0, 0};
    glm::vec3 front{0, 0, 1};
    float half_width = 0.0f;
    float front_depth = 0.0f;
    float back_depth = 0.0f;
    int region = SKIN;  // of the band from this ring to the next
    float v = 0.0f;     // length coordinate for the shader, 0..1
};

struct LoftOptions {
    int segments = 12;
    int part = TORSO;
    bool cap_start = false;
    bool cap_end = false;
    float cap_bulge = 0.5f;  // how far a cap domes out, as a fraction of the ring radius
};

// The point of a ring at `around` (0 at the back, 0.5 at the front).
glm::vec3 ring_point(const Ring& ring, float around);

void add_loft(MeshData& mesh, const std::vector<Ring>& rings, const LoftOptions& options, const WeightField& weights);

// An ellipsoid of the given radii, turned so that its local y runs along `axis`.
void add_ellipsoid(MeshData& mesh, const glm::vec3& centre, const glm::vec3& radii, int segments, int rows,
                   int region, int part, const WeightField& weights, const glm::vec3& axis = {0, 1, 0},
                   const glm::vec3& front = {0, 0, 1});

// A grid of quads whose points come from a function; the last column joins the first when wrapped.
// Faces are turned to look away from the middle of the grid's points (for shells round the head).
void add_grid(MeshData& mesh, int rows, int columns, bool wrap, int region, int part,
              const std::function<glm::vec3(int row, int column)>& point, const WeightField& weights);

// How far the farthest vertex of `fine` lies from the surface of `coarse`: how much a coarse
// copy may change the figure's outline.
float surface_gap(const MeshData& fine, const MeshData& coarse);

// Turns every triangle to face `direction` (for flat pieces such as the mouth).
void face_towards(MeshData& mesh, const glm::vec3& direction);

}  // namespace character_gen
