// The skinned human body: torso, limbs, hands, feet and head lofted from rings round the
// skeleton, with smooth weights that blend across every joint.
#pragma once

#include "look.h"
#include "mesh_data.h"
#include "skeleton.h"

namespace character_gen {

// How the clothes are cut into the body's surface.
struct Garments {
    float sleeve_end;     // 0..1 along the upper arm, 1..2 along the forearm
    float hem_y;          // where the shorts or trousers end
    bool modelled_shoes;  // authored heroes wear their shoes in the mesh
    float shoe_collar_y;
};
constexpr Garments RUNNER_KIT{SLEEVE_END, SHORTS_END_Y, false, 0.0f};

// Measures a body shape changes, as factors on the base body.
struct BodyShape {
    float shoulders = 1, chest = 1, waist = 1, hips = 1, arms = 1, legs = 1;
};
// The body's blend shapes, in the order the hero wardrobe numbers them.
struct NamedShape {
    const char* name;
    BodyShape shape;
};
// Bold enough to tell the heroes apart by outline alone at phone size: a broad-shouldered
// sprinter, a solid build, and a tall reed.
constexpr NamedShape BODY_SHAPES[3] = {
    {"Shape_Athletic", {1.22f, 1.12f, 0.92f, 1.02f, 1.2f, 1.12f}},
    {"Shape_Sturdy", {1.14f, 1.34f, 1.62f, 1.36f, 1.36f, 1.3f}},
    {"Shape_Slender", {0.88f, 0.82f, 0.78f, 0.86f, 0.74f, 0.76f}},
};

// The head as an ellipsoid-like shell, for placing the face and the hair on it.
struct HeadShape {
    glm::vec3 centre;
    float half_height, half_width, depth;
    // polar 0 at the chin, pi at the crown; around 0 at the back, 0.5 at the face.
    Ring ring(float polar) const;
    glm::vec3 surface(float polar, float around) const;
    // A point on the face at height y and sideways x, pushed out by `out`.
    glm::vec3 face_point(float x, float y, float out) const;
};
HeadShape head_shape(const BodyProportions& body);

// How finely a figure is made: whole, or coarse for where it is seen small, with fewer
// corners round every limb and fewer rows up the head, and without the nose, ears and thumbs.
enum class Detail { FULL, FAR };

MeshData build_body(const BodyProportions& body, const Skeleton& skeleton, const Garments& garments,
                    const BodyShape& shape = {}, Detail detail = Detail::FULL);
// The body with its three body shapes as blend shapes.
MeshData build_shaped_body(const BodyProportions& body, const Skeleton& skeleton, const Garments& garments,
                           Detail detail = Detail::FULL);

// Weights that follow a chain of bones: bone k spans points[k]..points[k+1], and neighbours
// blend over `blend` metres either side of each joint.
WeightField chain_weights(std::vector<int> bones, std::vector<glm::vec3> points, float blend);

}  // namespace character_gen
