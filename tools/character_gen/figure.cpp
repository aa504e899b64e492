/*
 * Turns a figure into the bytes of one GLB file, holding joints, skin, meshes and animation clips.
 * Everything goes through a single GlbWriter, whose add calls return the index that later JSON
 * uses as a reference, so whatever is referred to must be added first. Materials and joints rely
 * on more than that: they go into a fresh writer in order, so their own numbers serve directly as
 * glTF indices.
 */
#include "figure.h"

#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "glb_writer.h"
#include "motion.h"

namespace character_gen {
namespace {

// The sRGB decoding curve, for a channel in 0..1. glTF colour factors are linear, so a channel of
// 128 (0.502) is stored as about 0.216.
float linear(float srgb) {
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

std::vector<float> linear_rgb(std::uint32_t hex) {
    return {linear(float((hex >> 16) & 0xff) / 255.0f), linear(float((hex >> 8) & 0xff) / 255.0f),
            linear(float(hex & 0xff) / 255.0f)};
}

nlohmann::json material_json(const Material& m) {
    std::vector<float> base = linear_rgb(m.color);
    // baseColorFactor needs a fourth value for alpha, while emissiveFactor takes exactly three,
    // which is why the colour is converted afresh for the glow.
    base.push_back(1.0f);
    nlohmann::json j = {{"name", m.name},
                        {"pbrMetallicRoughness", {{"baseColorFactor", base}, {"metallicFactor", 0.0f}, {"roughnessFactor", m.roughness}}}};
    if (m.glows) j["emissiveFactor"] = linear_rgb(m.color);
    return j;
}

// Writes the vertex data once and then one primitive per material in use. The primitives share the
// same attribute and target accessors and differ only in their indices, so splitting a mesh by
// material duplicates no vertices.
nlohmann::json mesh_json(GlbWriter& w, const FigureMesh& fm) {
    const MeshData& m = fm.mesh;
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    for (const SkinWeights& s : m.skin) {
        joints.emplace_back(s.bones[0], s.bones[1], s.bones[2], s.bones[3]);
        weights.emplace_back(s.weights[0], s.weights[1], s.weights[2], s.weights[3]);
    }
    const nlohmann::json attributes = {{"POSITION", w.add_vec3(m.positions, true, true)},
                                       {"NORMAL", w.add_vec3(m.normals, true, false)},
                                       {"TEXCOORD_0", w.add_vec2(m.uvs)},
                                       {"JOINTS_0", w.add_joints(joints)},
                                       {"WEIGHTS_0", w.add_vec4(weights, true)}};
    nlohmann::json targets = nlohmann::json::array();
    std::vector<std::string> names;
    for (const BlendShape& s : m.shapes) {
        targets.push_back({{"POSITION", w.add_vec3(s.position_deltas, true, true)},
                           {"NORMAL", w.add_vec3(s.normal_deltas, true, false)}});
        names.push_back(s.name);
    }
    // The ordered map puts primitives in ascending material number, and a material without
    // triangles gets none.
    std::map<int, std::vector<std::uint32_t>> by_material;
    for (std::size_t t = 0; t < m.triangle_count(); ++t) {
        const int material = fm.triangle_materials.empty() ? fm.material : fm.triangle_materials[t];
        auto& list = by_material[material];
        list.insert(list.end(), m.indices.begin() + std::ptrdiff_t(3 * t), m.indices.begin() + std::ptrdiff_t(3 * t + 3));
    }
    nlohmann::json primitives = nlohmann::json::array();
    for (const auto& [material, indices] : by_material) {
        nlohmann::json p = {{"attributes", attributes}, {"indices", w.add_indices(indices)}, {"material", material}};
        // Every primitive gets the full target list, since glTF wants the same number of morph
        // targets across a mesh.
        if (!targets.empty()) p["targets"] = targets;
        primitives.push_back(std::move(p));
    }
    nlohmann::json mesh = {{"name", fm.name}, {"primitives", primitives}};
    if (!names.empty()) {
        // Zero weights leave the base shape showing until the game sets others.
        mesh["weights"] = std::vector<float>(names.size(), 0.0f);
        mesh["extras"] = {{"targetNames", names}};
    }
    if (!fm.coarse_copy_of.empty()) {
        // Added key by key after the target names, because that earlier assignment replaces the
        // whole extras object and would wipe these entries.
        mesh["extras"]["coarseCopyOf"] = fm.coarse_copy_of;
        mesh["extras"]["gap"] = fm.gap;
    }
    return mesh;
}

}  // namespace

std::vector<std::uint8_t> figure_glb(const Figure& f) {
    GlbWriter w;
    for (const Material& m : f.materials) w.add_material(material_json(m));

    // Joints first, so a bone's node index is the bone's own number.
    std::vector<int> joint_nodes;
    for (int b = 0; b < BONE_COUNT; ++b) {
        const int parent = bone_parent(b);
        // Rest positions share one space and joints have no rest rotation, so subtracting the
        // parent's position is enough: a parent at height 1.0 and a child at 1.4 give a local
        // offset of 0.4.
        const glm::vec3 local = f.skeleton.rest[std::size_t(b)] - (parent < 0 ? glm::vec3(0.0f) : f.skeleton.rest[std::size_t(parent)]);
        joint_nodes.push_back(w.add_node({{"name", bone_name(b)}, {"translation", {local.x, local.y, local.z}}}));
    }
    for (int b = 0; b < BONE_COUNT; ++b) {
        std::vector<int> children;
        for (int c = 0; c < BONE_COUNT; ++c)
            if (bone_parent(c) == b) children.push_back(joint_nodes[std::size_t(c)]);
        // Leaf bones get no children key, as glTF does not allow an empty list there.
        if (!children.empty()) w.node(joint_nodes[std::size_t(b)])["children"] = children;
    }
    const int skeleton = w.add_node({{"name", "Skeleton"}, {"children", {joint_nodes[PELVIS]}}});

    std::vector<glm::mat4> inverse_binds;
    // With translations only, the inverse of a joint's rest transform is the negated position. At
    // rest the two cancel and the mesh stays as modelled.
    for (int b = 0; b < BONE_COUNT; ++b) inverse_binds.push_back(glm::translate(glm::mat4(1.0f), -f.skeleton.rest[std::size_t(b)]));
    const int skin = w.add_skin({{"name", f.name + "_Skin"}, {"joints", joint_nodes},
                                 {"inverseBindMatrices", w.add_mat4(inverse_binds)}, {"skeleton", joint_nodes[PELVIS]}});

    std::vector<int> root_children{skeleton};
    for (const FigureMesh& fm : f.meshes) {
        const int mesh = w.add_mesh(mesh_json(w, fm));
        root_children.push_back(w.add_node({{"name", fm.name}, {"mesh", mesh}, {"skin", skin}}));
    }
    const int root = w.add_node({{"name", f.name}, {"children", root_children}});
    w.set_scene_roots({root});

    for (const Clip& clip : all_clips()) {
        const std::vector<float> times = key_times(clip);
        const int input = w.add_times(times);
        // Poses arrive key by key but samplers need one track per bone, so the rotations are
        // regrouped here.
        std::vector<std::vector<glm::quat>> rotations(BONE_COUNT);
        std::vector<glm::vec3> pelvis;
        for (std::size_t k = 0; k < times.size(); ++k) {
            const Pose pose = key_pose(clip, k, times.size());
            for (int b = 0; b < BONE_COUNT; ++b) {
                glm::quat q = rotation_of(pose.turn[std::size_t(b)]);
                // Neighbouring keys on the same side of the sphere, so each step takes the short way.
                if (!rotations[std::size_t(b)].empty() && glm::dot(rotations[std::size_t(b)].back(), q) < 0.0f) q = -q;
                rotations[std::size_t(b)].push_back(q);
            }
            // An animated translation replaces the node's own instead of adding to it, so the rest
            // position has to be included.
            pelvis.push_back(f.skeleton.rest[PELVIS] + pose.lift);
        }
        nlohmann::json samplers = nlohmann::json::array(), channels = nlohmann::json::array();
        for (int b = 0; b < BONE_COUNT; ++b) {
            samplers.push_back({{"input", input}, {"output", w.add_quats(rotations[std::size_t(b)])}, {"interpolation", "LINEAR"}});
            // Sampler b belongs to bone b, which puts the pelvis translation after them at index
            // BONE_COUNT.
            channels.push_back({{"sampler", b}, {"target", {{"node", joint_nodes[std::size_t(b)]}, {"path", "rotation"}}}});
        }
        samplers.push_back({{"input", input}, {"output", w.add_vec3(pelvis, false, false)}, {"interpolation", "LINEAR"}});
        channels.push_back({{"sampler", BONE_COUNT}, {"target", {{"node", joint_nodes[PELVIS]}, {"path", "translation"}}}});
        w.add_animation({{"name", clip.name}, {"samplers", samplers}, {"channels", channels}});
    }
    return w.bytes();
}

}  // namespace character_gen
