/*
 * Keeps one GPU copy for each mesh and texture that has been asked for, and sends it again when
 * the version number of the CPU object differs from the one stored with the copy. A lookup goes
 * through `find`, which also throws out an entry whose object has died; a miss creates the GL
 * objects, and both a miss and a stale version go on to the upload. Since dropping an entry
 * deletes GL objects, lookups, `sweep` and `clear` all need the GL context to be current.
 */
#include "platform/gfx/gpu_cache.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include <GLES2/gl2ext.h>

#include "platform/gfx/posed_bounds.h"

namespace solvane {
namespace {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
    float weights[4];
    std::uint16_t joints[4];
};

// Describes one float attribute of the interleaved `Vertex`. GL records the buffer bound at this
// moment along with the pointer, so the vertex array and its vertex buffer must both be bound
// first.
void point(GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace

GpuCache::GpuCache() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    anisotropic_ = extensions && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic") != nullptr;
}

// Versions alone cannot tell two objects apart, because each new mesh starts at version 0. The
// weak pointer settles it: if the old owner has expired, the entry is dropped and the caller
// builds a fresh one.
template <class Gpu, class Cpu>
GpuCache::Entry<Gpu>* GpuCache::find(std::unordered_map<const Cpu*, Entry<Gpu>>& entries, const Cpu& key) {
    const auto it = entries.find(&key);
    if (it == entries.end()) return nullptr;
    if (!it->second.owner.expired()) return &it->second;
    entries.erase(it);  // a new object at the address of one that is gone
    return nullptr;
}

// The returned reference stays good while other meshes are added, since an unordered_map does not
// move its elements, but it ends when this entry is swept or cleared.
const GpuMesh& GpuCache::mesh(const Mesh& mesh) {
    Entry<GpuMesh>* entry = find(meshes_, mesh);
    if (entry && entry->gpu.version == mesh.version) return entry->gpu;
    const bool first = !entry;
    if (first) {
        entry = &meshes_.emplace(&mesh, Entry<GpuMesh>{mesh.lifetime(), {}}).first->second;
        entry->gpu.vao = make_vertex_array();
        entry->gpu.vertices = make_buffer();
        entry->gpu.indices = make_buffer();
    }
    GpuMesh& gpu = entry->gpu;
    const std::size_t n = mesh.positions.size();
    std::vector<Vertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        const glm::vec3 p = mesh.positions[i];
        // Missing attributes get neutral values, so one vertex layout serves every mesh: normal
        // up, white, and full weight on joint 0. Colours are turned from sRGB to linear here.
        const glm::vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i].linear() : glm::vec4(1);
        const glm::vec4 w = i < mesh.weights.size() ? mesh.weights[i] : glm::vec4(1, 0, 0, 0);
        const glm::u16vec4 j = i < mesh.joints.size() ? mesh.joints[i] : glm::u16vec4(0);
        v = Vertex{{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a},
                   {w.x, w.y, w.z, w.w}, {j.x, j.y, j.z, j.w}};
    }
    glBindVertexArray(gpu.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    // A mesh that is sent a second time is likely to change again, so the usage hint switches to
    // dynamic.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 first ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    if (first) {
        point(POSITION, 3, offsetof(Vertex, position));
        point(NORMAL, 3, offsetof(Vertex, normal));
        point(UV, 2, offsetof(Vertex, uv));
        point(COLOR, 4, offsetof(Vertex, color));
        point(WEIGHTS, 4, offsetof(Vertex, weights));
        glEnableVertexAttribArray(JOINTS);
        glVertexAttribIPointer(JOINTS, 4, GL_UNSIGNED_SHORT, sizeof(Vertex),
                               reinterpret_cast<void*>(offsetof(Vertex, joints)));
        // Slots 6 to 10, the four matrix columns and the tint, step once per instance instead of
        // once per vertex.
        for (GLuint slot = INSTANCE_MODEL; slot <= INSTANCE_TINT; ++slot) {
            glEnableVertexAttribArray(slot);
            glVertexAttribDivisor(slot, 1);
        }
    }
    gpu.joint_count = 0;
    for (const glm::u16vec4& j : mesh.joints)
        gpu.joint_count = std::max({gpu.joint_count, int(j.x) + 1, int(j.y) + 1, int(j.z) + 1, int(j.w) + 1});
    // An index past the vertices would read outside the buffer: such a mesh draws nothing.
    const bool indices_fit = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                         [n](std::uint32_t i) { return i < n; });
    gpu.indexed = !mesh.indices.empty();
    if (gpu.indexed) {
        // The element buffer binding belongs to the vertex array, so this must happen while
        // `gpu.vao` is bound, and the array is unbound afterwards to keep later bindings out of
        // it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    gpu.mode = mesh.primitive == Mesh::Primitive::LINES ? GL_LINES : GL_TRIANGLES;
    gpu.count = indices_fit ? GLsizei(mesh.element_count()) : 0;
    gpu.bounds = mesh.bounds();
    gpu.joint_reach = joint_reach(mesh);
    gpu.version = mesh.version;
    return gpu;
}

// Returns the GL name. An upload leaves the texture bound to the active unit, while a hit binds
// nothing, so callers must bind it themselves.
GLuint GpuCache::texture(const Texture& texture) {
    Entry<GpuTexture>* entry = find(textures_, texture);
    if (entry && entry->gpu.version == texture.version) return entry->gpu.texture.id();
    if (!entry) {
        entry = &textures_.emplace(&texture, Entry<GpuTexture>{texture.lifetime(), {}}).first->second;
        entry->gpu.texture = make_texture();
    }
    glBindTexture(GL_TEXTURE_2D, entry->gpu.texture.id());
    // The pixel count must match exactly: a 2 by 2 image needs 16 bytes. Otherwise a single
    // magenta pixel is sent in its place.
    const bool complete = texture.width > 0 && texture.height > 0 &&
                          texture.pixels.size() == std::size_t(texture.width) * std::size_t(texture.height) * 4;
    const std::uint8_t magenta[4] = {255, 0, 255, 255};  // a broken image shows itself, it does not crash
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, texture.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, complete ? texture.width : 1,
                 complete ? texture.height : 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 complete ? texture.pixels.data() : magenta);
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (texture.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        if (anisotropic_) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    } else {
        // Without mip levels the filter must not ask for them: GL's default minifying filter does,
        // and would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    entry->gpu.version = texture.version;
    entry->gpu.mipmapped = texture.mipmaps;
    return entry->gpu.texture.id();
}

// The value is kept even where the driver lacks the extension. Textures sent later pick it up in
// `texture`, and those already sent are updated here if they have mipmaps.
void GpuCache::set_anisotropy(float most) {
    if (most == anisotropy_) return;
    anisotropy_ = most;
    if (!anisotropic_) return;
    for (const auto& entry : textures_) {
        if (!entry.second.gpu.mipmapped) continue;
        glBindTexture(GL_TEXTURE_2D, entry.second.gpu.texture.id());
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, most);
    }
}

void GpuCache::sweep() {
    auto drop_orphans = [](auto& entries) {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.owner.expired() ? entries.erase(it) : std::next(it);
    };
    drop_orphans(meshes_);
    drop_orphans(textures_);
}

void GpuCache::clear() {
    meshes_.clear();
    textures_.clear();
}

}  // namespace solvane
