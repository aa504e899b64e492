/*
 * Collects the two halves of a GLB file side by side: a JSON document and one binary buffer. Typed
 * add calls flatten their values, copy them into the buffer through a view, and describe that view
 * with an accessor whose index is returned. Nodes, meshes and other JSON objects are appended as
 * given, so the caller is responsible for the indices inside them. Once the scene roots are set,
 * bytes() packs both halves into the final container.
 */
#include "glb_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace character_gen {
namespace {

// glTF identifies component types and buffer targets by OpenGL's enum values.
constexpr int FLOAT = 5126;
constexpr int UNSIGNED_SHORT = 5123;
constexpr int UNSIGNED_INT = 5125;
constexpr int ARRAY_BUFFER = 34962;
constexpr int ELEMENT_ARRAY_BUFFER = 34963;

// Lowest byte first whatever the host's byte order, so 0x46546C67 comes out as 67 6C 54 46, the
// letters "glTF".
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// The position returned is how glTF objects refer to one another, so entries must not be removed
// or reordered afterwards.
int append(nlohmann::json& list, nlohmann::json item) {
    list.push_back(std::move(item));
    return int(list.size()) - 1;
}

}  // namespace

GlbWriter::GlbWriter() {
    doc_["asset"] = {{"version", "2.0"}, {"generator", "solvane character_gen"}};
    doc_["scene"] = 0;
    // Each list exists from the start, so it can be appended to without a check.
    for (const char* list : {"accessors", "bufferViews", "nodes", "meshes", "materials", "skins", "animations"})
        doc_[list] = nlohmann::json::array();
}

int GlbWriter::add_view(const void* data, std::size_t size, int target) {
    while (bin_.size() % 4 != 0) bin_.push_back(0);
    // The offset is taken after padding, which keeps every view on a 4-byte boundary: with 6 bytes
    // in the buffer, the next view starts at 8. The recorded length leaves padding out.
    nlohmann::json view = {{"buffer", 0}, {"byteOffset", bin_.size()}, {"byteLength", size}};
    // A target of 0 stands for data that is not vertices or indices, such as key times and inverse
    // bind matrices, and the key is then omitted.
    if (target != 0) view["target"] = target;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The bytes are copied, so callers may pass temporary arrays that die when they return.
    bin_.insert(bin_.end(), bytes, bytes + size);
    return append(doc_["bufferViews"], std::move(view));
}

int GlbWriter::add_accessor(int view, int component_type, std::size_t count, const char* type) {
    return append(doc_["accessors"],
                  {{"bufferView", view}, {"componentType", component_type}, {"count", count}, {"type", type}});
}

int GlbWriter::add_floats(const std::vector<float>& values, const char* type, int components, bool vertex_data,
                          bool with_bounds) {
    const int view = add_view(values.data(), values.size() * sizeof(float), vertex_data ? ARRAY_BUFFER : 0);
    // The count is in elements, not floats: 12 floats of VEC3 make 4.
    const int accessor = add_accessor(view, FLOAT, values.size() / std::size_t(components), type);
    if (with_bounds) {
        std::vector<float> lower(std::size_t(components), std::numeric_limits<float>::max());
        std::vector<float> upper(std::size_t(components), std::numeric_limits<float>::lowest());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Values are interleaved, so the remainder selects the component: in a VEC3 list,
            // value 7 is a y.
            const std::size_t c = i % std::size_t(components);
            lower[c] = std::min(lower[c], values[i]);
            upper[c] = std::max(upper[c], values[i]);
        }
        doc_["accessors"][std::size_t(accessor)]["min"] = lower;
        doc_["accessors"][std::size_t(accessor)]["max"] = upper;
    }
    return accessor;
}

int GlbWriter::add_vec2(const std::vector<glm::vec2>& values) {
    std::vector<float> flat;
    for (const auto& v : values) flat.insert(flat.end(), {v.x, v.y});
    return add_floats(flat, "VEC2", 2, true, false);
}

int GlbWriter::add_vec3(const std::vector<glm::vec3>& values, bool vertex_data, bool with_bounds) {
    std::vector<float> flat;
    for (const auto& v : values) flat.insert(flat.end(), {v.x, v.y, v.z});
    return add_floats(flat, "VEC3", 3, vertex_data, with_bounds);
}

int GlbWriter::add_vec4(const std::vector<glm::vec4>& values, bool vertex_data) {
    std::vector<float> flat;
    for (const auto& v : values) flat.insert(flat.end(), {v.x, v.y, v.z, v.w});
    return add_floats(flat, "VEC4", 4, vertex_data, false);
}

int GlbWriter::add_quats(const std::vector<glm::quat>& values) {
    std::vector<float> flat;
    for (const auto& q : values) flat.insert(flat.end(), {q.x, q.y, q.z, q.w});  // glTF order: x y z w
    return add_floats(flat, "VEC4", 4, false, false);
}

// Each matrix becomes 16 floats, with a translation landing in entries 12 to 14.
int GlbWriter::add_mat4(const std::vector<glm::mat4>& values) {
    std::vector<float> flat;
    for (const auto& m : values)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) flat.push_back(m[c][r]);  // column-major, as glTF wants
    return add_floats(flat, "MAT4", 16, false, false);
}

int GlbWriter::add_joints(const std::vector<glm::u16vec4>& values) {
    std::vector<std::uint16_t> flat;
    for (const auto& j : values) flat.insert(flat.end(), {j.x, j.y, j.z, j.w});
    const int view = add_view(flat.data(), flat.size() * sizeof(std::uint16_t), ARRAY_BUFFER);
    return add_accessor(view, UNSIGNED_SHORT, values.size(), "VEC4");
}

int GlbWriter::add_indices(const std::vector<std::uint32_t>& values) {
    // 65535 is excluded because it is the primitive restart value for 16-bit indices, which glTF
    // forbids. A highest index of 65534 still fits the narrow form, while a single larger one
    // moves the whole list to 32 bits.
    const bool small = std::all_of(values.begin(), values.end(), [](std::uint32_t i) { return i < 65535; });
    if (small) {
        std::vector<std::uint16_t> narrow(values.begin(), values.end());
        const int view = add_view(narrow.data(), narrow.size() * sizeof(std::uint16_t), ELEMENT_ARRAY_BUFFER);
        return add_accessor(view, UNSIGNED_SHORT, values.size(), "SCALAR");
    }
    const int view = add_view(values.data(), values.size() * sizeof(std::uint32_t), ELEMENT_ARRAY_BUFFER);
    return add_accessor(view, UNSIGNED_INT, values.size(), "SCALAR");
}

// Bounds are requested because glTF requires min and max on an animation's input times.
int GlbWriter::add_times(const std::vector<float>& values) { return add_floats(values, "SCALAR", 1, false, true); }

int GlbWriter::add_node(nlohmann::json node) { return append(doc_["nodes"], std::move(node)); }
int GlbWriter::add_mesh(nlohmann::json mesh) { return append(doc_["meshes"], std::move(mesh)); }
int GlbWriter::add_material(nlohmann::json material) { return append(doc_["materials"], std::move(material)); }
int GlbWriter::add_skin(nlohmann::json skin) { return append(doc_["skins"], std::move(skin)); }
int GlbWriter::add_animation(nlohmann::json animation) { return append(doc_["animations"], std::move(animation)); }

// Writes a single scene, the one that the default index 0 points to. A second call replaces the
// roots.
void GlbWriter::set_scene_roots(const std::vector<int>& roots) { doc_["scenes"] = {{{"nodes", roots}}}; }

// Works on copies of the document and the buffer, so it changes nothing in the writer and more can
// be added afterwards.
std::vector<std::uint8_t> GlbWriter::bytes() const {
    nlohmann::json doc = doc_;
    // glTF does not allow these lists to be present but empty.
    for (const char* list : {"skins", "animations", "materials"})
        if (doc[list].empty()) doc.erase(list);
    doc["buffers"] = {{{"byteLength", bin_.size()}}};
    // The JSON chunk is padded with spaces, which a parser ignores, and the binary chunk with
    // zeros, as the format prescribes.
    std::string json = doc.dump();
    while (json.size() % 4 != 0) json.push_back(' ');
    std::vector<std::uint8_t> bin = bin_;
    while (bin.size() % 4 != 0) bin.push_back(0);

    std::vector<std::uint8_t> out;
    put_u32(out, 0x46546C67);  // "glTF"
    put_u32(out, 2);
    // The total covers the 12-byte header, both 8-byte chunk headers and the padded contents, so
    // it must follow the padding: 1000 bytes of JSON and 200 of binary give 1228.
    put_u32(out, std::uint32_t(12 + 8 + json.size() + 8 + bin.size()));
    put_u32(out, std::uint32_t(json.size()));
    put_u32(out, 0x4E4F534A);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    put_u32(out, std::uint32_t(bin.size()));
    put_u32(out, 0x004E4942);  // "BIN\0"
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

}  // namespace character_gen
