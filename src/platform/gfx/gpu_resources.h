// GL objects behind RAII handles, and the GPU copies of meshes and textures.
// Only the renderer's sources include this file.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gfx/mesh.h"

namespace solvane {

// One GL name of some kind; deleted with the function given for its kind.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ~GlHandle() { reset(); }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

inline void delete_buffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void delete_vertex_array(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void delete_texture(GLuint id) { glDeleteTextures(1, &id); }
inline void delete_framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void delete_renderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void delete_program(GLuint id) { glDeleteProgram(id); }
inline void delete_sampler(GLuint id) { glDeleteSamplers(1, &id); }

using GlBuffer = GlHandle<delete_buffer>;
using GlVertexArray = GlHandle<delete_vertex_array>;
using GlTexture = GlHandle<delete_texture>;
using GlFramebuffer = GlHandle<delete_framebuffer>;
using GlRenderbuffer = GlHandle<delete_renderbuffer>;
using GlSampler = GlHandle<delete_sampler>;

GlBuffer make_buffer();
GlVertexArray make_vertex_array();
GlTexture make_texture();
GlFramebuffer make_framebuffer();
GlRenderbuffer make_renderbuffer();
GlSampler make_sampler();

// Vertex attribute slots shared by every program.
enum Attribute : GLuint {
    POSITION = 0, NORMAL = 1, UV = 2, COLOR = 3, JOINTS = 4, WEIGHTS = 5,
    INSTANCE_MODEL = 6,  // four columns: 6, 7, 8, 9
    INSTANCE_TINT = 10,
};

struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GLenum mode = GL_TRIANGLES;
    GLsizei count = 0;
    bool indexed = false;
    int joint_count = 0;  // highest joint index used + 1
    Bounds bounds;
    std::vector<Bounds> joint_reach;  // skinned meshes: what each joint moves (see posed_bounds.h)
    std::uint64_t version = 0;
};

struct GpuTexture {
    GlTexture texture;
    std::uint64_t version = 0;
    bool mipmapped = false;
};

class GlProgram {
public:
    // Empty handle and a message in `error` when compiling or linking fails.
    static GlProgram build(const std::string& vertex, const std::string& fragment, std::string& error);
    GLuint id() const { return program_.id(); }
    explicit operator bool() const { return bool(program_); }
    // Cached; −1 when the program has none. The literal form is keyed by the literal's address,
    // so the renderer's own uniforms cost no string building per frame.
    GLint location(const char* literal);
    GLint location(const std::string& uniform);

private:
    GlHandle<delete_program> program_;
    std::unordered_map<const char*, GLint> literal_locations_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace solvane
