// A small glTF 2.0 binary (GLB) writer: just what our characters need (skinned meshes with
// blend shapes, materials, animation clips). Keys come out sorted and floats in their shortest
// exact form, so the same document always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace character_gen {

class GlbWriter {
public:
    GlbWriter();

    int add_floats(const std::vector<float>& values, const char* type, int components, bool vertex_data,
                   bool with_bounds);
    int add_vec2(const std::vector<glm::vec2>& values);
    int add_vec3(const std::vector<glm::vec3>& values, bool vertex_data, bool with_bounds);
    int add_vec4(const std::vector<glm::vec4>& values, bool vertex_data);
    int add_quats(const std::vector<glm::quat>& values);
    int add_mat4(const std::vector<glm::mat4>& values);
    int add_joints(const std::vector<glm::u16vec4>& values);
    int add_indices(const std::vector<std::uint32_t>& values);
    int add_times(const std::vector<float>& values);

    // Each returns the index of what it added.
    int add_node(nlohmann::json node);
    int add_mesh(nlohmann::json mesh);
    int add_material(nlohmann::json material);
    int add_skin(nlohmann::json skin);
    int add_animation(nlohmann::json animation);
    void set_scene_roots(const std::vector<int>& roots);

    nlohmann::json& node(int index) { return doc_["nodes"][std::size_t(index)]; }
    std::vector<std::uint8_t> bytes() const;

private:
    int add_view(const void* data, std::size_t size, int target);
    int add_accessor(int view, int component_type, std::size_t count, const char* type);

    nlohmann::json doc_;
    std::vector<std::uint8_t> bin_;
};

}  // namespace character_gen
