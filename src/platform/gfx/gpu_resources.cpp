/*
 * Creates GL objects and wraps each name in a handle that deletes it, and turns shader sources
 * into linked programs. `GlProgram::build` compiles both stages, fixes the attribute slots, links,
 * and hands back either a usable program or an empty one with the reason in `error`. The uniform
 * lookups then remember each location they have asked GL for. All of it needs a current GL
 * context.
 */
#include "platform/gfx/gpu_resources.h"

#include <vector>

namespace solvane {

GlBuffer make_buffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}

GlVertexArray make_vertex_array() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

GlTexture make_texture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

GlFramebuffer make_framebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return GlFramebuffer(id);
}

GlRenderbuffer make_renderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return GlRenderbuffer(id);
}

GlSampler make_sampler() {
    GLuint id = 0;
    glGenSamplers(1, &id);
    return GlSampler(id);
}

namespace {

// Returns 0 on failure, with the stage and the driver's log in `error`; the failed shader is
// already deleted then.
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed character, so the log is a terminated string even when the driver
        // reports no length.
        std::vector<char> log(std::size_t(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram GlProgram::build(const std::string& vertex, const std::string& fragment, std::string& error) {
    GlProgram result;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return result;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return result;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Slots take effect at the next link, so they are bound before it. This is what lets one
    // vertex array work with every program.
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, NORMAL, "a_normal");
    glBindAttribLocation(program, UV, "a_uv");
    glBindAttribLocation(program, COLOR, "a_color");
    glBindAttribLocation(program, JOINTS, "a_joints");
    glBindAttribLocation(program, WEIGHTS, "a_weights");
    glBindAttribLocation(program, INSTANCE_MODEL, "a_model");
    glBindAttribLocation(program, INSTANCE_TINT, "a_tint");
    glLinkProgram(program);
    // The linked program no longer needs the shader objects. They stay attached, so GL frees them
    // together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(length > 1 ? length : 1));
        glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return result;
    }
    result.program_ = GlHandle<delete_program>(program);
    return result;
}

// The key is the pointer and not the text, so pass string literals only: a buffer refilled with
// another name would get the old location. Names that are not found are remembered as −1 too.
GLint GlProgram::location(const char* literal) {
    auto it = literal_locations_.find(literal);
    if (it != literal_locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(program_.id(), literal);
    literal_locations_.emplace(literal, loc);
    return loc;
}

GLint GlProgram::location(const std::string& uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(program_.id(), uniform.c_str());
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace solvane
