/*
 * Loads and keeps what the scenes share, so repeated requests reuse the first result. Character
 * models are cached by path, while the clothing shader and the helmet are read on first use.
 * Failure is handled in three ways: a model is tried again, a shader is not, and a helmet is
 * replaced by the toolkit's ball.
 */
#include "presentation/world/assets.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/window/asset_paths.h"

namespace solvane {
namespace {

MaterialRef plain_batch_material() {
    auto m = std::make_shared<Material>();
    m->base_color = Color::hex(0xebe9e4);
    m->roughness = 0.86f;
    return m;
}

// The vertices and triangles of a Wavefront file; nothing when it holds no whole triangle.
MeshRef read_obj(const std::string& path, const std::string& name) {
    // An asset that cannot be read counts as empty text, which ends as a null mesh.
    std::istringstream in(read_asset(path).value_or(""));
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            glm::vec3 p;
            if (words >> p.x >> p.y >> p.z) mesh->positions.push_back(p);
        } else if (kind == "f") {
            std::uint32_t a, b, c;
            // Wavefront counts vertices from 1, so "f 1 2 3" is stored as 0, 1, 2. Only the first
            // three plain numbers are read; a face that begins "1/2" fails at the slash and is
            // skipped.
            if (words >> a >> b >> c && a >= 1 && b >= 1 && c >= 1) mesh->indices.insert(mesh->indices.end(), {a - 1, b - 1, c - 1});
        }
    }
    for (std::uint32_t i : mesh->indices)
        if (i >= mesh->positions.size()) mesh->indices.clear();
    if (mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    mesh->compute_normals();
    return mesh;
}

}  // namespace

TovrinAssets::TovrinAssets(std::string asset_root)
    : models_(art_, std::move(asset_root)), power_(art_), batch_material_(plain_batch_material()) {}

std::shared_ptr<const ModelData> TovrinAssets::character_model(const std::string& path, std::string& error) {
    auto found = character_models_.find(path);
    if (found != character_models_.end()) return found->second;
    std::shared_ptr<const ModelData> data = ModelData::load(path, error);
    if (data) character_models_.emplace(path, data);
    return data;
}

std::shared_ptr<const ShaderSource> TovrinAssets::clothing_shader() {
    if (!clothing_shader_read_) {
        std::string error;
        clothing_shader_ = ShaderSource::load_fragment(models_.asset_file(CLOTHING_SHADER), error);
        // Set after a failed read too, so the file is tried only once.
        clothing_shader_read_ = true;
    }
    return clothing_shader_;
}

const MeshRef& TovrinAssets::helmet() {
    if (!helmet_) {
        const std::string path = models_.asset_file(HELMET);
        helmet_ = read_obj(path, "guardian_helmet");
        if (!helmet_) {
            std::fprintf(stderr, "guardian helmet: cannot read %s; a plain shell stands in\n", path.c_str());
            helmet_ = art_.ball();
        }
    }
    return helmet_;
}

}  // namespace solvane
