/*
 * Draws a scene tree with OpenGL ES 3 in a fixed chain: collect nodes into items, sort and merge
 * them into instanced runs, upload the copies in one go, fill the shadow map, draw the picture,
 * run full-screen passes over it and present it under labels and interface. Items, copies and runs
 * live in Impl and hold plain pointers into the scene and caches, so they serve one frame. Steps
 * share GL state: bound_program and bound_material record what the last one left. The finished
 * picture is kept after render(), so read_pixels can present it again.
 */
#include "platform/gfx/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include "platform/gfx/distant_copies.h"
#include "platform/gfx/first_seen.h"
#include "platform/gfx/font.h"
#include "platform/gfx/gpu_resources.h"
#include "platform/gfx/gpu_cache.h"
#include "platform/gfx/posed_bounds.h"
#include "platform/gfx/shader_library.h"
#include "platform/gfx/shared_looks.h"

namespace solvane {
namespace {

// Side of the square shadow map in texels. aim_camera_and_sun divides the covered width by it to
// get a texel's size in metres, and that size also decides which coarse copies may cast, so
// changing it changes both.
constexpr int SHADOW_MAP_SIZE = 2048;
// Texture units are dealt out by fixed number: 0 for a material's own texture, a glyph atlas or
// the picture being read, 1 for the shadow map, 2 for the joints, and from 3 upward the textures a
// custom material names. draw_interface borrows unit 1 for its images, so the shadow map has to be
// bound afresh for the next picture.
constexpr GLint TEXTURE_UNIT_BASE = 0;
constexpr GLint SHADOW_UNIT = 1;
constexpr float LABEL_MARGIN_PX = 6.0f;  // a label kept in view stays this far inside its edges
constexpr GLint JOINT_UNIT = 2;
constexpr GLint CUSTOM_UNIT_FIRST = 3;
// A copy whose bounds would reach less than this many pixels from their centre is not drawn:
// it covers no pixel's centre, or now and then one.
constexpr float SPECK_PX = 0.5f;
// With the opaque objects submitted in parts, a part closes once it holds this many triangles:
// about a tenth of a run frame, so the rasteriser starts early and the parts stay few.
constexpr int PART_TRIANGLES = 10000;
// A caster may be drawn into the shadow map by a coarse copy whose cells span up to this many
// of the map's texels: the shadow's filter blurs over about as many, so its edge stays put.
constexpr float SHADOW_CELL_TEXELS = 2.0f;

// One copy as the vertex shader receives it. The buffer is filled straight from this struct and
// draw_run finds the matrix columns at 0, 16, 32 and 48 bytes, so the matrix must stay first.
struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
};

// One thing to draw before merging: a mesh instance, or one detail level of a batch. Its pointers
// are borrowed from the scene and the caches and hold for the frame that collected them.
struct Item {
    const Mesh* mesh = nullptr;
    const GpuMesh* gpu = nullptr;
    const Material* material = nullptr;
    GlProgram* program = nullptr;
    glm::mat4 world{1.0f};
    glm::vec4 tint{1.0f};
    bool flip = false;
    const std::vector<glm::mat4>* joints = nullptr;
    std::uint32_t layers = 1;
    // Filled in by add_shown for transparent items only. Opaque ones are ordered later, by the
    // depth of each copy.
    float depth = 0.0f;
    const Batch* batch = nullptr;
    // A batch with coarse copies is an item a level: the mesh itself (level 0) draws the copies
    // seen large, each further one (coarse copy level − 1 of `ladder`) those seen at its size,
    // all judged by `lod_bounds`. No ladder: every copy.
    const std::vector<CoarseCopy>* ladder = nullptr;
    std::size_t level = 0;
    Bounds lod_bounds;
    bool cast_shadow = false;
    // Where the item goes in the sorted lists: numbers that are the same in every run.
    std::uint64_t program_order = 0, material_order = 0, mesh_order = 0;
};

// One instanced draw: `count` neighbouring entries of `instances` from `offset` on. Mesh, material
// and other draw state come from `item`, the first item that joined, so whatever joins must agree
// with it on all of these.
struct Run {
    const Item* item = nullptr;
    int offset = 0;
    int count = 0;
    float nearest = 0.0f;  // the depth of its nearest copy
};

// A corner of a glyph's quad. `position` is the label's anchor, the same for its every corner, and
// `offset` is the corner's place relative to it. The last float of `outline` carries the outline's
// width, not an alpha.
struct LabelVertex {
    float position[3];
    float offset[3];
    float uv[2];
    float fill[4];
    float outline[4];
};

// Six planes with their normals pointing inward. They are not scaled to unit length, which is
// enough as long as only the sign of a distance is asked for.
struct Frustum {
    glm::vec4 planes[6];

    // glm stores columns, so the rows are gathered by hand. A point is inside the left edge when
    // clip x >= -w, that is (r3 + r0) · p >= 0; the other five planes follow in the same way.
    static Frustum from(const glm::mat4& m) {
        Frustum f;
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        f.planes[0] = r3 + r0;
        f.planes[1] = r3 - r0;
        f.planes[2] = r3 + r1;
        f.planes[3] = r3 - r1;
        f.planes[4] = r3 + r2;
        f.planes[5] = r3 - r2;
        return f;
    }

    // Tests the corner that lies farthest along each plane's normal. With normal (1, 0, 0) and w =
    // 5, a box centred at x = -7 is rejected with half size 1 (-7 + 5 + 1 = -1) and kept with half
    // size 3 (1). A box near a corner of the view can pass though it is outside, which costs a
    // draw but never loses an object.
    bool sees(const glm::vec3& centre, const glm::vec3& extent) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            if (glm::dot(n, centre) + p.w + glm::dot(extent, glm::abs(n)) < 0.0f) return false;
        }
        return true;
    }
};

glm::vec3 rgb(const Color& c) { return glm::vec3(c.linear()); }

}  // namespace

struct Renderer::Impl {
    GlProgram standard, standard_cheap, depth, sky, present, copy, label;
    // The programs built from one custom shader, each made when it is first asked for. `failed` is
    // shared: once one of them does not build, no other is tried, so the error is reported once
    // and not every frame.
    struct Custom {
        std::shared_ptr<const ShaderSource> source;
        GlProgram surface, surface_cheap;  // for meshes, lit fully or cheaply
        GlProgram pass;                    // for full-screen passes
        bool failed = false;
    };
    RenderQuality quality;
    // Keyed by address. Each entry holds its source alive, so a new shader cannot turn up at an
    // old key, and map nodes do not move, so items may keep pointers to the programs inside.
    std::map<const ShaderSource*, Custom> custom;

    // Bound for full-screen triangles, which are drawn as three vertices with no attribute arrays,
    // so no mesh's layout is left in force.
    GlVertexArray empty_vao;
    GlBuffer instance_buffer;
    std::size_t instance_capacity = 0;
    GlTexture joint_texture;
    GpuCache gpu_cache;
    FirstSeen first_seen;
    DistantCopies distant_copies;
    SharedLooks looks;

    int width = 0, height = 0;              // the window's
    int scene_width = 0, scene_height = 0;  // the 3D picture's and its passes'
    // Two colour targets of one size, read and written by turns in draw_passes. Only scene_fbo has
    // a depth buffer.
    GlFramebuffer scene_fbo, ping_fbo;
    int samples = 0;  // above 0: the 3D picture is drawn multisampled and resolved into scene_color
    GlFramebuffer msaa_fbo;
    GlRenderbuffer msaa_color, msaa_depth;
    GlTexture scene_color, ping_color;
    // A 3D picture smaller than the window is scaled up to every pixel of it by a bare copy of
    // its sRGB values: read as they are stored, through this sampler, where the driver lets them
    // be; otherwise first encoded at the picture's own size into the plain target below.
    GlSampler stored_srgb;
    GlFramebuffer encoded_fbo;
    GlTexture encoded_color;
    GlRenderbuffer depth_buffer;
    GlFramebuffer shadow_fbo;
    GlTexture shadow_map;

    GlVertexArray label_vao;
    GlBuffer label_buffer;
    GlProgram interface_program;
    GlVertexArray interface_vao;
    GlBuffer interface_buffer;
    std::uint64_t interface_uploaded = ~std::uint64_t(0);
    const DrawList* interface_uploaded_list = nullptr;  // versions count per list, so both are compared
    const DrawList* interface_list = nullptr;

    // The lists from here on are emptied and refilled rather than made anew, which keeps their
    // memory from frame to frame.
    std::vector<Item> items, transparent, casters;
    std::vector<const Item*> sorted;
    std::vector<Instance> instances;
    std::vector<const std::vector<glm::mat4>*> instance_joints;  // one a copy: its pose, or none
    std::vector<glm::mat4> joint_rows;
    std::vector<float> instance_depth;  // one a copy: how far ahead of the camera it stands
    std::vector<int> near_order;
    std::vector<Instance> reordered;
    std::vector<const std::vector<glm::mat4>*> reordered_joints;
    std::vector<Run> caster_runs, opaque_runs, transparent_runs;
    std::vector<const Label*> labels, pending_labels, shown_overlay;
    std::vector<GlyphQuad> quads;
    std::vector<LabelVertex> label_vertices;
    std::vector<std::string> problems;
    FrameStats stats;

    // Per frame.
    const Scene* scene = nullptr;
    glm::mat4 view{1.0f}, proj{1.0f}, view_proj{1.0f}, light_view_proj{1.0f};
    Frustum frustum{}, light_frustum{};
    float tan_half_fov = 0.0f;
    bool shadows_on = false;
    float shadow_texel = 0.0f;  // metres
    double time = 0.0;
    // What the last draw left bound, so that neighbouring runs can skip the uniforms. Code that
    // calls glUseProgram itself must set bound_program too, or use() would skip a program that is
    // no longer current.
    const GlProgram* bound_program = nullptr;
    const Material* bound_material = nullptr;

    bool build(std::string& error);
    bool build_programs(std::string& error);
    bool build_shadow_target(std::string& error);
    void build_vertex_layouts();
    // A colour target of the 3D picture's size, bound.
    void colour_target(GlFramebuffer& fbo, GlTexture& tex, GLenum format) const;
    void resize_targets(int w, int h);
    GlProgram* program_for(const Material& m);
    GlProgram* pass_program_for(const Material& m);
    void collect(const Node& node, const glm::mat4& parent);
    void collect_mesh(const MeshInstance& m, const glm::mat4& world);
    void collect_batch(const Batch& b, const glm::mat4& world);
    // Into the frame's lists: those drawn in the picture, and the shadow's casters.
    void add_item(const Item& item, const Bounds& local);
    void add_shown(const Item& item, const Bounds& local);
    void add_caster(const Item& item, const Bounds& local);
    // The item of a mesh instance drawn as `mesh` (itself or one of its copies), and its bounds as posed.
    Item mesh_item(const MeshInstance& m, const glm::mat4& world, const MeshRef& mesh, GlProgram* program,
                   Bounds& local);
    // Sort numbers, and for a standard material its colour moved into the tint.
    void number(Item& item, const MaterialRef& material, const MeshRef& mesh);
    // How many pixels the box spans corner to corner; 0 when it is not in front of the camera.
    float pixels_across(const Bounds& local, const glm::mat4& world) const;
    float pixels_across(const glm::vec3& centre, const glm::vec3& extent) const;
    // The coarse copy that stands in for a mesh whose bounds span `pixels`; none: the mesh.
    const CoarseCopy* coarse_for(const std::vector<CoarseCopy>& ladder, float pixels) const {
        // A quality above 1 makes the mesh count as smaller than it is: with coarse_cell_px at 2,
        // a mesh 150 pixels across is looked up as 75 and so may get a coarser copy.
        return coarse_copy_for(ladder, pixels / std::clamp(quality.coarse_cell_px, 1.0f, 4.0f));
    }
    // Which neighbours in a sorted list share one instanced draw.
    enum class Merge { NONE, SAME_LOOK, SAME_SHAPE };
    // Copies of batches outside `view` are left out, and with `drop_unseen_specks` those far
    // smaller than a pixel too.
    void make_runs(std::vector<const Item*>& list, std::vector<Run>& runs, Merge merge, const Frustum& view,
                   bool drop_unseen_specks);
    bool is_speck(const glm::vec3& centre, const glm::vec3& extent) const;
    // Copies and runs ordered from the camera out: a software rasteriser shades only what passes
    // the depth test, so what the near things hide then costs next to nothing. Equal depths keep
    // their order, so a frame is still drawn the same way every time.
    void near_first(std::vector<Run>& runs);
    // Distance along the view direction, negative behind the camera. It is in world units only
    // when camera.forward has length 1.
    float view_depth(const glm::vec3& at) const {
        return glm::dot(at - scene->camera.position, scene->camera.forward);
    }
    // The frame's steps, in the order render() takes them.
    void begin_frame(Scene& shown, int w, int h, double seconds);
    void aim_camera_and_sun();
    void collect_frame();
    void draw_scene_picture();
    void draw_opaque();
    void draw_transparent();
    void upload_instances();
    void use(GlProgram& p, bool depth_only);
    void set_frame_uniforms(GlProgram& p);
    void set_material(GlProgram& p, const Material& m);
    void set_custom_uniforms(GlProgram& p, const Material& m);
    void draw_run(GlProgram& p, const Run& run);
    void shadow_pass();
    void draw_sky();
    // A world label whose anchor is on screen, slid along the camera's right and up so that it
    // shows whole; lo and hi are its corners in metres about the anchor.
    glm::vec3 kept_in_view(glm::vec3 at, const glm::vec3& right, const glm::vec3& up, glm::vec2 lo, glm::vec2 hi) const;
    void draw_labels(const std::vector<const Label*>& list, bool screen, bool linear);
    void draw_passes(GLuint& picture);
    void encode_picture(GLuint& picture);
    // `picture` over the whole viewport through `program`, which reads it as u_picture.
    void draw_picture(GlProgram& program, GLuint picture, GLuint sampler = 0);
    void draw_interface();
    void present_into(GLuint fbo);

    GLuint picture = 0;  // the last frame's finished picture: linear, or encoded when smaller than the window
    bool picture_smaller() const { return scene_width != width || scene_height != height; }
    GlFramebuffer capture_fbo;
    GlTexture capture_color;
    int capture_width = 0, capture_height = 0;
};

// Draws the finished picture, the overlay labels and the interface into `fbo`. It works without a
// scene, from the lists the last render() left, because read_pixels calls it after render() has
// let go of the scene; those labels and the draw list must then still exist.
void Renderer::Impl::present_into(GLuint fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    const bool smaller = picture_smaller();
    // A picture as large as the window is still linear and is encoded by `present` here. A smaller
    // one is only copied: either through the sampler that hands out its stored sRGB values, or
    // from the target encode_picture has already filled.
    draw_picture(smaller ? copy : present, picture, smaller && stored_srgb ? stored_srgb.id() : 0);
    draw_labels(shown_overlay, true, false);
    draw_interface();
    glBindVertexArray(0);
    // Depth writes are turned back on because a depth clear obeys the mask, and the labels and
    // interface leave it off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Programs come first, since build_vertex_layouts asks the interface program for its attribute
// slots. On false, `error` tells which step failed and create() drops the whole Impl.
bool Renderer::Impl::build(std::string& error) {
    if (!build_programs(error)) return false;
    empty_vao = make_vertex_array();
    instance_buffer = make_buffer();
    joint_texture = make_texture();
    glBindTexture(GL_TEXTURE_2D, joint_texture.id());
    // Float textures cannot be filtered in plain ES 3, and the default minifying filter wants
    // mipmaps that are not there, so without NEAREST this texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // One identity matrix, a texel a column, gives the texture valid contents before the first
    // skinned mesh replaces them.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 4, 1, 0, GL_RGBA, GL_FLOAT, identity);
    if (!build_shadow_target(error)) return false;
    build_vertex_layouts();
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions && std::strstr(extensions, "GL_EXT_texture_sRGB_decode")) {
        stored_srgb = make_sampler();
        // A bound sampler replaces all of a texture's own sampling settings, so the filter and
        // edge modes have to be repeated here beside the skipped decode.
        glSamplerParameteri(stored_srgb.id(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(stored_srgb.id(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(stored_srgb.id(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(stored_srgb.id(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(stored_srgb.id(), GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);
    }
    return true;
}

// Stops at the first program that does not build, with `error` filled in for it.
bool Renderer::Impl::build_programs(std::string& error) {
    const std::string surface = shaders::SURFACE_PRELUDE;
    standard = GlProgram::build(shaders::MESH_VERTEX, surface + shaders::STANDARD_FRAGMENT, error);
    if (!standard) return false;
    // The cheap variant is the same source passed through cheap_lighting, vertex and fragment
    // alike, so a change to the standard shader reaches both.
    standard_cheap = GlProgram::build(shaders::cheap_lighting(shaders::MESH_VERTEX),
                                      shaders::cheap_lighting(surface + shaders::STANDARD_FRAGMENT), error);
    if (!standard_cheap) return false;
    depth = GlProgram::build(shaders::MESH_VERTEX, shaders::DEPTH_FRAGMENT, error);
    if (!depth) return false;
    sky = GlProgram::build(shaders::SCREEN_VERTEX, shaders::SKY_FRAGMENT, error);
    if (!sky) return false;
    present = GlProgram::build(shaders::SCREEN_VERTEX, shaders::PRESENT_FRAGMENT, error);
    if (!present) return false;
    copy = GlProgram::build(shaders::SCREEN_VERTEX, shaders::COPY_FRAGMENT, error);
    if (!copy) return false;
    label = GlProgram::build(shaders::LABEL_VERTEX, shaders::LABEL_FRAGMENT, error);
    if (!label) return false;
    interface_program = GlProgram::build(shaders::INTERFACE_VERTEX, shaders::INTERFACE_FRAGMENT, error);
    if (!interface_program) return false;
    return true;
}

bool Renderer::Impl::build_shadow_target(std::string& error) {
    shadow_map = make_texture();
    glBindTexture(GL_TEXTURE_2D, shadow_map.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // With the comparison mode below, LINEAR blends the results of neighbouring depth tests and
    // not the depths, which softens the edge of the shadow within one lookup.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns how far the reference passes as <= the stored depth, as a shadow sampler in
    // the shader needs. Reading such a texture through a plain sampler is undefined.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadow_fbo = make_framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map.id(), 0);
    // The framebuffer has depth only, so colour drawing and reading are switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map cannot be drawn into";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Records the vertex layouts of labels and interface once; drawing then only binds the array.
// glVertexAttribPointer stores whichever buffer is bound to GL_ARRAY_BUFFER at the call, so each
// buffer is bound before its attributes are described.
void Renderer::Impl::build_vertex_layouts() {
    label_vao = make_vertex_array();
    label_buffer = make_buffer();
    glBindVertexArray(label_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, label_buffer.id());
    auto point = [](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(LabelVertex), reinterpret_cast<void*>(offset));
    };
    // Labels reuse the mesh attribute slots under other meanings: the corner offset travels as
    // NORMAL and the outline as WEIGHTS. The label shader has to read them by the same slots.
    point(POSITION, 3, offsetof(LabelVertex, position));
    point(NORMAL, 3, offsetof(LabelVertex, offset));
    point(UV, 2, offsetof(LabelVertex, uv));
    point(COLOR, 4, offsetof(LabelVertex, fill));
    point(WEIGHTS, 4, offsetof(LabelVertex, outline));
    interface_vao = make_vertex_array();
    interface_buffer = make_buffer();
    glBindVertexArray(interface_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, interface_buffer.id());
    const GLuint interface_id = interface_program.id();
    auto interface_point = [interface_id](const char* name, GLint size, std::size_t offset) {
        const GLint slot = glGetAttribLocation(interface_id, name);
        // The location is -1 when the linked program does not use the attribute; it is then left
        // out of the layout.
        if (slot < 0) return;
        glEnableVertexAttribArray(GLuint(slot));
        glVertexAttribPointer(GLuint(slot), size, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<void*>(offset));
    };
    interface_point("a_position", 2, offsetof(DrawVertex, position));
    interface_point("a_uv", 2, offsetof(DrawVertex, uv));
    interface_point("a_color", 4, offsetof(DrawVertex, color));
    interface_point("a_color2", 4, offsetof(DrawVertex, color2));
    interface_point("a_shape", 4, offsetof(DrawVertex, shape));
    interface_point("a_border", 4, offsetof(DrawVertex, border));
    interface_point("a_kind", 1, offsetof(DrawVertex, kind));
    glBindVertexArray(0);
}

// Makes a new target at scene_width by scene_height, so those must be set first. The framebuffer
// stays bound on return, and resize_targets relies on that to attach the depth buffer.
void Renderer::Impl::colour_target(GlFramebuffer& fbo, GlTexture& tex, GLenum format) const {
    fbo = make_framebuffer();
    tex = make_texture();
    glBindTexture(GL_TEXTURE_2D, tex.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), scene_width, scene_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.id(), 0);
}

// Remakes everything that has the picture's size. It runs each frame but returns at once unless
// the size differs or nothing has been made yet; a change of the quality's scale comes through
// here as a change of size.
void Renderer::Impl::resize_targets(int w, int h) {
    if (w == scene_width && h == scene_height && scene_fbo) return;
    scene_width = w;
    scene_height = h;
    colour_target(ping_fbo, ping_color, GL_SRGB8_ALPHA8);
    // scene_fbo must be made after ping_fbo: it is the one left bound, so the depth buffer below
    // goes to it.
    colour_target(scene_fbo, scene_color, GL_SRGB8_ALPHA8);
    encoded_fbo.reset();  // made when first needed: a picture as large as the window goes without
    encoded_color.reset();
    depth_buffer = make_renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_buffer.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_buffer.id());
    if (samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // The driver's limit caps the wish, so asking for 8 samples where 4 is the most gives 4.
        const GLsizei n = std::min<GLint>(samples, most);
        msaa_fbo = make_framebuffer();
        msaa_color = make_renderbuffer();
        msaa_depth = make_renderbuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo.id());
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_color.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_SRGB8_ALPHA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_color.id());
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_depth.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaa_depth.id());
        // Without a usable multisampled target msaa_fbo stays empty, and draw_scene_picture takes
        // that as the sign to draw straight into scene_fbo.
        if (n <= 0 || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) msaa_fbo.reset();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Picks the program by material and lighting quality, building custom ones on first use. The
// result is null when the shader does not build, and the callers then leave the object out.
GlProgram* Renderer::Impl::program_for(const Material& m) {
    const bool cheap = quality.cheap_lighting;
    if (!m.shader) return cheap ? &standard_cheap : &standard;
    Custom& c = custom[m.shader.get()];
    // Holding the source keeps its address, the map's key, from being reused.
    if (!c.source) c.source = m.shader;
    GlProgram& program = cheap ? c.surface_cheap : c.surface;
    if (!program && !c.failed) {
        std::string error;
        const std::string vertex = m.shader->vertex.empty() ? shaders::MESH_VERTEX : m.shader->vertex;
        // The prelude goes in front of the custom fragment code, as it does for the standard
        // material. An empty vertex source means the standard vertex shader.
        const std::string fragment = std::string(shaders::SURFACE_PRELUDE) + m.shader->fragment;
        program = cheap ? GlProgram::build(shaders::cheap_lighting(vertex), shaders::cheap_lighting(fragment), error)
                        : GlProgram::build(vertex, fragment, error);
        if (!program) {
            c.failed = true;
            problems.push_back("shader " + m.shader->name + ": " + error);
            std::fprintf(stderr, "%s\n", problems.back().c_str());
        }
    }
    return program ? &program : nullptr;
}

// The same caching as program_for, for a material used as a full-screen pass. There is no standard
// pass, so a material without a shader gives null and the pass is skipped.
GlProgram* Renderer::Impl::pass_program_for(const Material& m) {
    if (!m.shader) return nullptr;
    Custom& c = custom[m.shader.get()];
    if (!c.source) c.source = m.shader;
    if (!c.pass && !c.failed) {
        std::string error;
        c.pass = GlProgram::build(shaders::SCREEN_VERTEX, std::string(shaders::PASS_PRELUDE) + m.shader->fragment, error);
        if (!c.pass) {
            c.failed = true;
            problems.push_back("shader " + m.shader->name + ": " + error);
            std::fprintf(stderr, "%s\n", problems.back().c_str());
        }
    }
    return c.pass ? &c.pass : nullptr;
}

// Fills in the numbers that sorting and merging go by. Items with equal material_order may be
// drawn with the first one's material, so equal numbers must mean materials that differ in nothing
// but what the tint carries.
void Renderer::Impl::number(Item& item, const MaterialRef& material, const MeshRef& mesh) {
    item.program_order = first_seen.number(material->shader);  // the standard program: 0, first
    item.material_order = looks.number(material, first_seen);
    item.mesh_order = first_seen.number(mesh);
    // Moving the base colour into the copy lets objects of different colours share a draw. A
    // custom shader keeps its colour in the uniform, and its tint stays white.
    if (!material->shader) item.tint = material->base_color.linear();
}

void Renderer::Impl::add_item(const Item& item, const Bounds& local) {
    add_caster(item, local);
    add_shown(item, local);
}

// Keeps casters whose box touches the sun's view. Transparent materials cast nothing, and an item
// without bounds is always kept, since there is nothing to test.
void Renderer::Impl::add_caster(const Item& item, const Bounds& local) {
    if (!item.cast_shadow || !shadows_on || item.material->transparent()) return;
    glm::vec3 centre, extent;
    if (!local.empty) carried_box(local, item.world, centre, extent);
    if (local.empty || light_frustum.sees(centre, extent)) casters.push_back(item);
}

// Takes `local` in the item's own frame, drops what is out of view or too small, and sorts the
// rest into the opaque or transparent list. An item without bounds is never culled. For a batch
// the box covers all the copies, and make_runs tests them one by one later.
void Renderer::Impl::add_shown(const Item& item, const Bounds& local) {
    glm::vec3 centre, extent;
    const bool bounded = !local.empty;
    if (bounded) carried_box(local, item.world, centre, extent);
    if (bounded && (!frustum.sees(centre, extent) || is_speck(centre, extent))) {
        ++stats.culled;
        return;
    }
    if (item.material->transparent()) {
        Item t = item;
        // Without a box, the node's origin stands in for the centre when the transparent items are
        // put in order.
        const glm::vec3 at = bounded ? centre : glm::vec3(item.world[3]);
        t.depth = glm::dot(at - scene->camera.position, scene->camera.forward);
        transparent.push_back(t);
    } else {
        items.push_back(item);
    }
}

// The half diagonal in pixels is length · half_height / (depth · tan); the division is multiplied
// out. With a picture 1000 high, tan 1 and depth 100, boxes with a half diagonal under 0.1 are
// specks. A centre at or behind the camera is never one, as a large box may still reach into view
// from there.
bool Renderer::Impl::is_speck(const glm::vec3& centre, const glm::vec3& extent) const {
    const float depth = glm::dot(centre - scene->camera.position, scene->camera.forward);
    const float half_height_px = 0.5f * float(scene_height);
    return depth > 0.0f && glm::length(extent) * half_height_px < SPECK_PX * depth * tan_half_fov;
}

float Renderer::Impl::pixels_across(const Bounds& local, const glm::mat4& world) const {
    if (local.empty) return 0.0f;
    glm::vec3 centre, extent;
    carried_box(local, world, centre, extent);
    return pixels_across(centre, extent);
}

// The diagonal is twice the half diagonal, and that 2 cancels against the half height. With a
// picture 1000 high, tan 1 and depth 10, the view is 20 units high, so a half diagonal of 1 gives
// 1000 / 10 = 100 pixels.
float Renderer::Impl::pixels_across(const glm::vec3& centre, const glm::vec3& extent) const {
    const float depth = glm::dot(centre - scene->camera.position, scene->camera.forward);
    return depth > 0.0f ? glm::length(extent) * float(scene_height) / (depth * tan_half_fov) : 0.0f;
}

// Walks down the tree multiplying matrices on the way, which spares each node a climb to the root.
// A hidden node ends the walk, so its whole subtree is left out.
void Renderer::Impl::collect(const Node& node, const glm::mat4& parent) {
    if (!node.visible) return;
    const glm::mat4 world = parent * node.local_matrix();
    // The casts go by kind() alone, so a class may return MESH, BATCH or LABEL only if it derives
    // from the matching type.
    switch (node.kind()) {
        case Node::Kind::MESH: collect_mesh(static_cast<const MeshInstance&>(node), world); break;
        case Node::Kind::BATCH: collect_batch(static_cast<const Batch&>(node), world); break;
        case Node::Kind::LABEL: {
            const auto& l = static_cast<const Label&>(node);
            if (l.font && !l.text.empty()) labels.push_back(&l);
            break;
        }
        case Node::Kind::GROUP: break;
    }
    for (const auto& child : node.children()) collect(*child, world);
}

// Chooses one mesh for the picture and one for the shadow, as the two are seen from different
// distances. When both choices agree, a single item serves both lists.
void Renderer::Impl::collect_mesh(const MeshInstance& m, const glm::mat4& world) {
    if (!m.mesh || !m.material || m.mesh->positions.empty()) return;
    GlProgram* program = program_for(*m.material);
    if (!program) return;
    // The size is judged by the box at rest, even for a posed figure: the pose's own box is only
    // worked out once the mesh to draw is known.
    const Bounds& rest = gpu_cache.mesh(*m.mesh).bounds;
    // A model's own copies keep to cells of a pixel whatever the quality: figures code their
    // clothing in their texture coordinates, and a triangle of the copy spans more of the codes
    // than the mesh's own do, which shows once its cells look larger.
    const std::vector<CoarseCopy>& ladder = m.distant.empty() ? distant_copies.of(*m.mesh) : m.distant;
    const float pixels = pixels_across(rest, world);
    // Both branches look up the same ladder; only for the ladder made by distant_copies does the
    // quality setting stretch the sizes.
    const CoarseCopy* far = m.distant.empty() ? coarse_for(ladder, pixels) : coarse_copy_for(ladder, pixels);
    // The shadow map sees the caster at its own size, wherever the camera is.
    const bool casts = m.cast_shadow && shadows_on && shadow_texel > 0.0f && !m.material->transparent();
    // Null means the full mesh here, as it does for `far`, so comparing the two pointers tells
    // whether the same mesh does for both.
    const CoarseCopy* shade = nullptr;
    if (casts) {
        glm::vec3 centre, extent;
        carried_box(rest, world, centre, extent);
        // Size in shadow cells instead of pixels. At a shadow distance of 40 a texel is 48 / 2048
        // = 0.0234 m; a caster 2.45 m corner to corner then counts as 2.45 / 0.0469, about 52.
        shade = coarse_copy_for(ladder, 2.0f * glm::length(extent) / (shadow_texel * SHADOW_CELL_TEXELS));
    }
    Bounds local;
    const MeshRef& shown = far ? far->mesh : m.mesh;
    if (!shown->positions.empty()) {
        const Item item = mesh_item(m, world, shown, program, local);
        if (item.gpu->count > 0) {
            add_shown(item, local);
            // The item made for the picture is reused, which saves posing and numbering the same
            // mesh twice.
            if (casts && far == shade) add_caster(item, local);
        }
    }
    // A second item is needed only when the shadow uses another mesh. It is added as a caster
    // alone, so the object does not appear twice in the picture.
    const MeshRef& cast = shade ? shade->mesh : m.mesh;
    if (!casts || far == shade || cast->positions.empty()) return;
    const Item caster = mesh_item(m, world, cast, program, local);
    if (caster.gpu->count > 0) add_caster(caster, local);
}

// Builds the item and writes its bounds to `local`, in the mesh's frame and not yet carried by
// `world`; add_shown and add_caster do that.
Item Renderer::Impl::mesh_item(const MeshInstance& m, const glm::mat4& world, const MeshRef& mesh,
                               GlProgram* program, Bounds& local) {
    const GpuMesh& gpu = gpu_cache.mesh(*mesh);
    Item item;
    item.mesh = mesh.get();
    item.gpu = &gpu;
    item.material = m.material.get();
    item.program = program;
    item.world = world;
    // A negative determinant means the transform mirrors, as a scale of (-1, 1, 1) does. Mirrored
    // triangles wind the other way, so draw_run has to swap the front face.
    item.flip = glm::determinant(glm::mat3(world)) < 0.0f;
    // Skinned only when every joint the vertices name has a matrix.
    const bool posed = m.joint_matrices && mesh->skinned() && gpu.joint_count <= int(m.joint_matrices->size());
    item.joints = posed ? m.joint_matrices.get() : nullptr;
    item.layers = m.layers;
    item.cast_shadow = m.cast_shadow;
    number(item, m.material, mesh);
    // A posed mesh may reach well outside its box at rest, so culling by gpu.bounds would drop
    // limbs that are still in view.
    local = item.joints ? posed_bounds(gpu.joint_reach, *item.joints) : gpu.bounds;
    return item;
}

// Adds one item for the mesh and one for each usable coarse copy, all pointing at the same batch.
// Which copies belong to which item is settled in make_runs, where each copy's own distance is
// known.
void Renderer::Impl::collect_batch(const Batch& b, const glm::mat4& world) {
    if (!b.mesh || !b.material || b.transforms.empty() || b.mesh->positions.empty()) return;
    GlProgram* program = program_for(*b.material);
    if (!program) return;
    const GpuMesh& gpu = gpu_cache.mesh(*b.mesh);
    if (gpu.count == 0) return;
    // The box around all copies, in the batch node's frame. It lets the whole batch be dropped
    // with one test.
    Bounds all;
    for (const glm::mat4& t : b.transforms) {
        glm::vec3 c, e;
        carried_box(gpu.bounds, t, c, e);
        all.add(c - e);
        all.add(c + e);
    }
    Item item;
    item.mesh = b.mesh.get();
    item.gpu = &gpu;
    item.material = b.material.get();
    item.program = program;
    item.world = world;
    item.flip = glm::determinant(glm::mat3(world)) < 0.0f;
    item.layers = b.layers;
    item.cast_shadow = b.cast_shadow;
    item.batch = &b;
    number(item, b.material, b.mesh);
    const std::vector<CoarseCopy>& ladder = distant_copies.of(*b.mesh);
    if (!ladder.empty()) {
        item.ladder = &ladder;
        // Each level judges sizes by the finest mesh's box. If each used its own, a copy near a
        // threshold could be claimed by two levels or by none.
        item.lod_bounds = gpu.bounds;
    }
    for (std::size_t level = 1; level <= ladder.size(); ++level) {
        const MeshRef& copy = ladder[level - 1].mesh;
        if (copy->positions.empty()) continue;  // where it stands, nothing is drawn
        Item far = item;
        // Levels count from 1 for coarse copies, since 0 is the mesh itself.
        far.level = level;
        far.mesh = copy.get();
        far.gpu = &gpu_cache.mesh(*copy);
        // Numbered again because the coarse mesh needs its own mesh_order; with the old one it
        // would sort among the finest mesh's items.
        number(far, b.material, copy);
        add_item(far, all);
    }
    add_item(item, all);
}

// Appends the visible copies of a sorted list to `instances` and describes them as runs. An item
// is compared only with the run before it, so the list must be sorted for equal ones to meet.
// `instances` is not cleared: casters, opaque and transparent copies share one buffer, each run
// finding its own by offset.
void Renderer::Impl::make_runs(std::vector<const Item*>& list, std::vector<Run>& runs, Merge merge,
                               const Frustum& view, bool drop_unseen_specks) {
    runs.clear();
    for (const Item* item : list) {
        // Batches join too: every copy carries its own world matrix and tint, so batches of one
        // mesh and material in different groups (the street's rows) still cost one draw. The
        // shadow map sees only shapes, so there one mesh is one draw whatever its colours.
        // Posed copies join too: each reads its own row of joints.
        const Item* last = runs.empty() ? nullptr : runs.back().item;
        // For the shadow only the culling mode matters besides the shape. For the picture the
        // program, the look and the light layers must agree, since they are set once a draw.
        const bool same_look = merge == Merge::SAME_SHAPE
                                   ? last && last->material->two_sided == item->material->two_sided
                                   : last && last->program == item->program &&
                                         last->material_order == item->material_order && last->layers == item->layers;
        // A run's poses are stacked as rows of one texture, so they must have the same number of
        // joints. A posed and an unposed item never join: one pointer is null and the other is
        // not.
        const bool same_pose_size = last && (last->joints && item->joints ? last->joints->size() == item->joints->size()
                                                                           : last->joints == item->joints);
        const bool joins = merge != Merge::NONE && same_look && same_pose_size && last->mesh == item->mesh &&
                           last->flip == item->flip;
        const std::size_t first = instances.size();
        if (item->batch) {
            // A batch spans a whole row of the street; each copy is culled by itself.
            const Batch& b = *item->batch;
            // Converted once for the batch; the list is empty when the batch has no colours.
            const std::vector<glm::vec4>& tints = b.linear_colors();
            for (std::size_t i = 0; i < b.transforms.size(); ++i) {
                const glm::mat4 world = item->world * b.transforms[i];
                glm::vec3 centre, extent;
                if (item->ladder) {
                    carried_box(item->lod_bounds, world, centre, extent);
                    const CoarseCopy* far = coarse_for(*item->ladder, pixels_across(centre, extent));
                    // `far` points into the ladder, so its distance from the start is its index:
                    // the second copy has index 1 and is level 2. A null pointer means level 0,
                    // the mesh itself.
                    const std::size_t level = far ? std::size_t(far - item->ladder->data()) + 1 : 0;
                    if (level != item->level) continue;  // another item's
                }
                // Size was judged by the finest mesh's box, but culling uses the box of the mesh
                // that will really be drawn.
                carried_box(item->gpu->bounds, world, centre, extent);
                if (!view.sees(centre, extent) || (drop_unseen_specks && is_speck(centre, extent))) {
                    // Copies are counted one by one here, those left out of the shadow map
                    // included, while add_shown counts a dropped item as one.
                    ++stats.culled;
                    continue;
                }
                // A copy past the end of the colours is white, so only the item's tint colours it.
                const glm::vec4 tint = i < tints.size() ? tints[i] : glm::vec4(1.0f);
                instances.push_back(Instance{world, tint * item->tint});
                instance_depth.push_back(view_depth(centre));
            }
        } else {
            instances.push_back(Instance{item->world, item->tint});
            // The item has passed its culling already. For a posed mesh the node's origin gives
            // the depth, as the box at rest says little about where the figure is.
            glm::vec3 centre(item->world[3]), extent;
            if (!item->joints && !item->gpu->bounds.empty) carried_box(item->gpu->bounds, item->world, centre, extent);
            instance_depth.push_back(view_depth(centre));
        }
        // Gives each new copy this item's pose, or null, so the list stays as long as `instances`.
        instance_joints.resize(instances.size(), item->joints);
        const int added = int(instances.size() - first);
        // An item with all copies culled leaves no run behind. It also added nothing to
        // `instances`, so a later item can still join the run before it without a gap.
        if (added == 0) continue;
        // The run starts with a count of 0 and the line below adds to it, whether it is new or
        // joined.
        if (!joins) runs.push_back(Run{item, int(first), 0});
        runs.back().count += added;
    }
}

// Orders the copies within each run, then the runs by their nearest copy. It has to run before
// upload_instances, which sends `instances` as it stands. Transparent runs must not come here, as
// blending needs them from far to near.
void Renderer::Impl::near_first(std::vector<Run>& runs) {
    for (Run& run : runs) {
        near_order.resize(std::size_t(run.count));
        for (int i = 0; i < run.count; ++i) near_order[std::size_t(i)] = run.offset + i;
        std::stable_sort(near_order.begin(), near_order.end(), [this](int a, int b) {
            return instance_depth[std::size_t(a)] < instance_depth[std::size_t(b)];
        });
        reordered.clear();
        reordered_joints.clear();
        for (int i : near_order) {
            reordered.push_back(instances[std::size_t(i)]);
            reordered_joints.push_back(instance_joints[std::size_t(i)]);
        }
        // A run holds at least one copy, as make_runs makes none without, so there is a front.
        // Depths are read at the old places: instance_depth is not reordered along with the
        // copies.
        run.nearest = instance_depth[std::size_t(near_order.front())];
        // Written back over the same range, so offsets and counts stay true. The poses move with
        // their copies, or figures would swap postures.
        std::copy(reordered.begin(), reordered.end(), instances.begin() + run.offset);
        std::copy(reordered_joints.begin(), reordered_joints.end(), instance_joints.begin() + run.offset);
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
}

// Sends the copies of all three lists together, after the last make_runs and before the first
// draw.
void Renderer::Impl::upload_instances() {
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer.id());
    const std::size_t bytes = instances.size() * sizeof(Instance);
    // Grows to twice the need, so a slowly growing scene does not change the size each frame. A
    // copy takes 80 bytes: 1000 need 80000 and give a buffer of 160000, while fewer than 820 fit
    // in the first 64 KiB.
    if (bytes > instance_capacity) instance_capacity = std::max<std::size_t>(bytes * 2, 64 * 1024);
    // Passing null asks for fresh storage, so the driver need not wait for draws of the last frame
    // that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
}

// Sends what is the same for the whole frame. Uniforms belong to a program, so use() calls this
// for each program it switches to. Names a program lacks give location -1, which GL ignores, so
// one list serves them all.
void Renderer::Impl::set_frame_uniforms(GlProgram& p) {
    const Environment& env = scene->environment;
    auto loc = [&p](const char* name) { return p.location(name); };
    glUniformMatrix4fv(loc("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniform3fv(loc("u_camera_pos"), 1, glm::value_ptr(scene->camera.position));
    glUniform3fv(loc("u_camera_forward"), 1, glm::value_ptr(glm::normalize(scene->camera.forward)));
    glUniform1f(loc("u_time"), float(time));
    glUniform3fv(loc("u_ambient"), 1, glm::value_ptr(rgb(env.ambient) * env.ambient_energy));
    glUniform1i(loc("u_sun_on"), env.sun.enabled);
    // Turned round: the scene gives the way the light travels, while this points from a surface
    // towards the sun.
    glUniform3fv(loc("u_sun_dir"), 1, glm::value_ptr(-glm::normalize(env.sun.direction)));
    glUniform3fv(loc("u_sun_color"), 1, glm::value_ptr(rgb(env.sun.color) * env.sun.energy));
    glUniform1i(loc("u_shadows_on"), shadows_on);
    glUniformMatrix4fv(loc("u_light_view_proj"), 1, GL_FALSE, glm::value_ptr(light_view_proj));
    glUniform1i(loc("u_shadow_map"), SHADOW_UNIT);
    // The filter's step in texture coordinates, one texel being 1 / 2048 at a blur of 1. This is
    // not the member shadow_texel, which is in metres.
    glUniform1f(loc("u_shadow_texel"), env.sun.shadow_blur / float(SHADOW_MAP_SIZE));
    glUniform1i(loc("u_point_on"), env.point.enabled);
    glUniform3fv(loc("u_point_pos"), 1, glm::value_ptr(env.point.position));
    glUniform3fv(loc("u_point_color"), 1, glm::value_ptr(rgb(env.point.color) * env.point.energy));
    glUniform1f(loc("u_point_range"), std::max(env.point.range, 1e-3f));
    glUniform1i(loc("u_point_mask"), GLint(env.point.layer_mask));
    glUniform1i(loc("u_fog_on"), env.fog.enabled);
    glUniform3fv(loc("u_fog_color"), 1, glm::value_ptr(rgb(env.fog.color)));
    // The end is kept at least a thousandth beyond the start, so that the fog's range never has
    // zero width.
    glUniform2f(loc("u_fog_range"), env.fog.start, std::max(env.fog.end, env.fog.start + 1e-3f));
    glUniform1i(loc("u_joint_texture"), JOINT_UNIT);
    glUniform1i(loc("u_texture"), TEXTURE_UNIT_BASE);
}

// Makes a program current and gives it the frame's values, or does nothing when it already is.
// With depth_only the view is the sun's, sent under the same name u_view_proj.
void Renderer::Impl::use(GlProgram& p, bool depth_only) {
    if (bound_program == &p) return;
    glUseProgram(p.id());
    bound_program = &p;
    // A material's uniforms were set on the old program, so they must be sent again to this one
    // even if the material is the same.
    bound_material = nullptr;
    if (depth_only) {
        glUniformMatrix4fv(p.location("u_view_proj"), 1, GL_FALSE, glm::value_ptr(light_view_proj));
        glUniform1i(p.location("u_joint_texture"), JOINT_UNIT);
    } else {
        set_frame_uniforms(p);
    }
}

// Sends a material's named values by the type each one holds. Textures take units from
// CUSTOM_UNIT_FIRST upward in the order of the map, clear of the material, shadow and joint units.
void Renderer::Impl::set_custom_uniforms(GlProgram& p, const Material& m) {
    GLint unit = CUSTOM_UNIT_FIRST;
    for (const auto& [name, value] : m.uniforms) {
        const GLint loc = p.location(name);
        // Skipped before a texture takes a unit, so names the program does not use cost none.
        if (loc < 0) continue;
        if (auto f = std::get_if<float>(&value)) glUniform1f(loc, *f);
        else if (auto i = std::get_if<int>(&value)) glUniform1i(loc, *i);
        else if (auto b = std::get_if<bool>(&value)) glUniform1i(loc, *b ? 1 : 0);
        else if (auto v2 = std::get_if<glm::vec2>(&value)) glUniform2fv(loc, 1, glm::value_ptr(*v2));
        else if (auto v3 = std::get_if<glm::vec3>(&value)) glUniform3fv(loc, 1, glm::value_ptr(*v3));
        else if (auto v4 = std::get_if<glm::vec4>(&value)) glUniform4fv(loc, 1, glm::value_ptr(*v4));
        else if (auto c = std::get_if<Color>(&value)) glUniform4fv(loc, 1, glm::value_ptr(c->linear()));
        else if (auto t = std::get_if<TextureRef>(&value)) {
            if (!*t) continue;
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, gpu_cache.texture(**t));
            // The unit moves on only for textures that are really bound.
            glUniform1i(loc, unit++);
        }
    }
}

// Compares by address, which holds within a frame. begin_frame forgets the address, so a material
// edited between two frames is sent again.
void Renderer::Impl::set_material(GlProgram& p, const Material& m) {
    if (bound_material == &m) return;
    bound_material = &m;
    // A standard material's colour came with each copy's tint.
    const glm::vec4 base = m.shader ? m.base_color.linear() : glm::vec4(1.0f);
    // White for a standard material: sending its colour here as well would multiply it in twice.
    glUniform4fv(p.location("u_base_color"), 1, glm::value_ptr(base));
    glUniform1f(p.location("u_roughness"), m.roughness);
    glUniform1f(p.location("u_metalness"), m.metalness);
    glUniform3fv(p.location("u_emission"), 1, glm::value_ptr(rgb(m.emission) * m.emission_energy));
    glUniform1i(p.location("u_emission_from_texture"), m.emission_from_texture);
    glUniform1i(p.location("u_has_texture"), m.texture != nullptr);
    if (m.texture) {
        glActiveTexture(GL_TEXTURE0 + TEXTURE_UNIT_BASE);
        glBindTexture(GL_TEXTURE_2D, gpu_cache.texture(*m.texture));
    }
    glUniform2fv(p.location("u_uv_scale"), 1, glm::value_ptr(m.uv_scale));
    glUniform1i(p.location("u_unshaded"), m.unshaded);
    glUniform1i(p.location("u_specular"), m.specular);
    glUniform1i(p.location("u_blended"), m.transparent());
    if (m.shader) set_custom_uniforms(p, m);
}

// Draws one run with the program and material already set; culling, layers, pose and instance
// attributes are set here. It serves the shadow pass too, where names the depth program lacks are
// ignored.
void Renderer::Impl::draw_run(GlProgram& p, const Run& run) {
    const Item& item = *run.item;
    const GpuMesh& gpu = *item.gpu;
    if (item.material->two_sided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(item.flip ? GL_CW : GL_CCW);  // a mirrored transform turns the winding round
    }
    glUniform1i(p.location("u_layers"), GLint(item.layers));
    glUniform1i(p.location("u_skinned"), item.joints != nullptr);
    if (item.joints) {
        // A row of joints a copy, in the order of the copies.
        joint_rows.clear();
        for (int i = run.offset; i < run.offset + run.count; ++i)
            joint_rows.insert(joint_rows.end(), instance_joints[std::size_t(i)]->begin(),
                              instance_joints[std::size_t(i)]->end());
        glActiveTexture(GL_TEXTURE0 + JOINT_UNIT);
        glBindTexture(GL_TEXTURE_2D, joint_texture.id());
        // Four texels a matrix, one for each column: a run of 5 figures with 30 joints makes a
        // texture 120 wide and 5 high. Rows line up because make_runs joins only poses of equal
        // length.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, GLsizei(item.joints->size() * 4), run.count, 0, GL_RGBA, GL_FLOAT,
                     joint_rows.data());
    }
    glBindVertexArray(gpu.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer.id());
    // ES 3 has no draw call that takes a first instance, so the attributes are pointed at the
    // run's first copy before each draw. A matrix fills four attribute slots, one a column.
    const std::size_t base = std::size_t(run.offset) * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(INSTANCE_MODEL + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
    glVertexAttribPointer(INSTANCE_TINT, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    if (gpu.indexed) glDrawElementsInstanced(gpu.mode, gpu.count, GL_UNSIGNED_INT, nullptr, run.count);
    else glDrawArraysInstanced(gpu.mode, 0, gpu.count, run.count);
    ++stats.draw_calls;
    if (run.count > 1) ++stats.batches;
    stats.objects += run.count;
    // Counts whole triangles over all copies; meshes of lines or points add nothing. draw_opaque
    // uses this sum to tell when a part is full.
    if (gpu.mode == GL_TRIANGLES) stats.triangles += gpu.count / 3 * run.count;
}

// Fills the shadow map with the sun's view of the casters. It must come before the picture, whose
// shaders read the map.
void Renderer::Impl::shadow_pass() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo.id());
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    // glClear leaves depth alone while depth writes are off, so the mask has to be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the sun, more on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 3.0f);
    use(depth, true);
    const int before = stats.triangles;
    for (const Run& run : caster_runs) draw_run(depth, run);
    // draw_run adds to the frame's total, so the shadow's share is the difference.
    stats.shadow_triangles = stats.triangles - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills what the opaque objects left free. Coming after them, it is shaded only where nothing
// stands in front.
void Renderer::Impl::draw_sky() {
    const Sky& s = scene->environment.sky;
    use(sky, false);
    // The inverse takes a point on the screen back into the world, which gives the direction of
    // view there.
    glUniformMatrix4fv(sky.location("u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(view_proj)));
    glUniform3fv(sky.location("u_top"), 1, glm::value_ptr(rgb(s.top)));
    glUniform3fv(sky.location("u_horizon"), 1, glm::value_ptr(rgb(s.horizon)));
    glUniform3fv(sky.location("u_ground_horizon"), 1, glm::value_ptr(rgb(s.ground_horizon)));
    glUniform3fv(sky.location("u_ground_bottom"), 1, glm::value_ptr(rgb(s.ground_bottom)));
    glUniform3fv(sky.location("u_fog_color"), 1, glm::value_ptr(rgb(scene->environment.fog.color)));
    glUniform1f(sky.location("u_sky_fog"), scene->environment.fog.enabled ? s.fog_amount : 0.0f);
    glDisable(GL_CULL_FACE);
    // The depth buffer was cleared to 1, the far plane; a sky lying exactly there passes LEQUAL
    // but would fail LESS.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(empty_vao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.draw_calls;
    // Put back because the transparent objects and labels after it rely on LESS.
    glDepthFunc(GL_LESS);
}

// Moves a label only when its anchor can be seen: one that has left the screen is allowed to go,
// and does not stick to the edge. Sliding runs across the view direction and so does not change
// the label's depth.
glm::vec3 Renderer::Impl::kept_in_view(glm::vec3 at, const glm::vec3& right, const glm::vec3& up, glm::vec2 lo,
                                       glm::vec2 hi) const {
    const glm::vec4 anchor = view_proj * glm::vec4(at, 1.0f);
    if (anchor.w <= 0.0f || std::abs(anchor.x) > anchor.w || std::abs(anchor.y) > anchor.w) return at;
    // Screen x and y of the label's edges, and how far one metre along right and up moves them.
    auto ndc = [this](const glm::vec3& p) {
        const glm::vec4 c = view_proj * glm::vec4(p, 1.0f);
        return glm::vec2(c) / c.w;
    };
    // The screen spans 2 in these coordinates, so 6 pixels are 12 / width: 0.01 in a window 1200
    // wide.
    const glm::vec2 margin(2.0f * LABEL_MARGIN_PX / float(width), 2.0f * LABEL_MARGIN_PX / float(height));
    const float left = ndc(at + right * lo.x).x, right_edge = ndc(at + right * hi.x).x;
    const float bottom = ndc(at + up * lo.y).y, top = ndc(at + up * hi.y).y;
    // Gives the shift that brings low..high inside ±limit. With a limit of 0.99, an edge pair 0.8
    // and 1.1 gives 0.99 - 1.1 = -0.11; a pair -1.5 and 0.9 is too wide and is moved by 0.3, to
    // ±1.2.
    auto slide = [](float low, float high, float limit) {
        if (high - low >= 2.0f * limit) return -0.5f * (low + high);  // wider than the view: centred
        if (low < -limit) return -limit - low;
        if (high > limit) return limit - high;
        return 0.0f;
    };
    const float per_metre_x = (right_edge - left) / std::max(hi.x - lo.x, 1e-6f);
    const float per_metre_y = (top - bottom) / std::max(hi.y - lo.y, 1e-6f);
    // Turns the screen shift back into metres: at 0.2 a metre, a shift of -0.11 moves the label
    // 0.55 m to the left. A rate of zero or less gives no usable answer, and the label stays.
    if (per_metre_x > 0.0f) at += right * (slide(left, right_edge, 1.0f - margin.x) / per_metre_x);
    if (per_metre_y > 0.0f) at += up * (slide(bottom, top, 1.0f - margin.y) / per_metre_y);
    return at;
}

// Draws labels of the world or, with `screen`, of the window, where positions are taken straight
// from the label. `linear` is for the 3D picture, whose sRGB target encodes what is written; the
// window's labels are drawn over values already encoded, so their colours go in as they are.
void Renderer::Impl::draw_labels(const std::vector<const Label*>& list, bool screen, bool linear) {
    if (list.empty()) return;
    // The fallback axes are for read_pixels, which comes here when there is no scene. Screen
    // labels do not need the camera, but the uniforms still get valid vectors.
    const glm::vec3 right = glm::normalize(glm::cross(scene ? scene->camera.forward : glm::vec3(0, 0, -1),
                                                      scene ? scene->camera.up : glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::cross(right, scene ? scene->camera.forward : glm::vec3(0, 0, -1));
    glUseProgram(label.id());
    // The program was bound without use(), so the record is set by hand.
    bound_program = &label;
    glUniformMatrix4fv(label.location("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniform3fv(label.location("u_cam_right"), 1, glm::value_ptr(right));
    glUniform3fv(label.location("u_cam_up"), 1, glm::value_ptr(up));
    glUniform1i(label.location("u_screen"), screen);
    glUniform2f(label.location("u_screen_size"), float(width), float(height));
    glUniform1i(label.location("u_atlas"), 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(label_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, label_buffer.id());
    // One draw per atlas: fonts that share one also share the draw.
    pending_labels.assign(list.begin(), list.end());
    std::vector<const Label*>& pending = pending_labels;
    while (!pending.empty()) {
        // The front label decides the atlas of this round. It is itself among those removed below,
        // so the list shrinks each time and the loop ends.
        const GlyphAtlas* atlas = pending.front()->font->glyph_atlas().get();
        label_vertices.clear();
        bool depth_test = true;
        for (const Label* l : pending) {
            Font* font = l->font.get();
            if (font->glyph_atlas().get() != atlas) continue;
            // One draw has one depth state, so a single label with depth_test off turns the test
            // off for all labels of this atlas in the call.
            depth_test = depth_test && l->depth_test && !screen;
            quads.clear();
            const float w = font->layout(l->text, quads);
            float lines = 1.0f;
            for (char c : l->text) lines += c == '\n' ? 1.0f : 0.0f;
            glm::vec3 at = screen ? l->position : glm::vec3(l->world_matrix()[3]);
            // Centres a world label on its anchor, in units of the line height: a width of 3 and
            // two lines give (-1.5, 1). Screen labels start at their position.
            const glm::vec2 shift = screen ? glm::vec2(0.0f) : glm::vec2(-w * 0.5f, lines * 0.5f);
            if (!screen && !quads.empty()) {
                // Starts inside out, so the first glyph sets both corners. These are the real
                // edges of the letters, which kept_in_view needs, and not the width that layout
                // returned.
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (const GlyphQuad& q : quads) {
                    lo = glm::min(lo, (q.lower + shift) * l->height);
                    hi = glm::max(hi, (q.upper + shift) * l->height);
                }
                at = kept_in_view(at, right, up, lo, hi);
            }
            const glm::vec4 fill = linear ? l->color.linear() : glm::vec4(l->color.r, l->color.g, l->color.b, l->color.a);
            const glm::vec4 edge = linear ? l->outline_color.linear() : glm::vec4(l->outline_color.r, l->outline_color.g, l->outline_color.b, 1.0f);
            // An outline of 1 reaches 0.18 em beyond the letters' edges.
            const float ow = std::clamp(l->outline, 0.0f, 1.0f) * 0.18f * GlyphAtlas::value_per_em();
            for (const GlyphQuad& q : quads) {
                const glm::vec2 lo = (q.lower + shift) * l->height, hi = (q.upper + shift) * l->height;
                // Two triangles a glyph. The lower edge takes the upper v and the other way round,
                // since v runs down the atlas while y runs up.
                const glm::vec2 corners[6][2] = {{{lo.x, lo.y}, {q.uv_lower.x, q.uv_upper.y}},
                                                 {{hi.x, lo.y}, {q.uv_upper.x, q.uv_upper.y}},
                                                 {{hi.x, hi.y}, {q.uv_upper.x, q.uv_lower.y}},
                                                 {{lo.x, lo.y}, {q.uv_lower.x, q.uv_upper.y}},
                                                 {{hi.x, hi.y}, {q.uv_upper.x, q.uv_lower.y}},
                                                 {{lo.x, hi.y}, {q.uv_lower.x, q.uv_lower.y}}};
                for (const auto& c : corners)
                    label_vertices.push_back(LabelVertex{{at.x, at.y, at.z}, {c[0].x, c[0].y, 0.0f}, {c[1].x, c[1].y},
                                                         {fill.r, fill.g, fill.b, fill.a},
                                                         {edge.r, edge.g, edge.b, ow}});
            }
        }
        // Removes the labels just written, whether or not they gave any glyphs.
        pending.erase(std::remove_if(pending.begin(), pending.end(),
                                     [atlas](const Label* l) { return l->font->glyph_atlas().get() == atlas; }),
                      pending.end());
        if (label_vertices.empty()) continue;
        if (depth_test) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, gpu_cache.texture(*atlas->texture()));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(label_vertices.size() * sizeof(LabelVertex)), label_vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(label_vertices.size()));
        ++stats.draw_calls;
        stats.triangles += int(label_vertices.size() / 3);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Draws the flat interface over everything else, batch after batch in list order, as later ones
// lie on top. An empty list leaves the picture as it is.
void Renderer::Impl::draw_interface() {
    if (!interface_list || interface_list->vertices().empty()) return;
    const DrawList& list = *interface_list;
    glUseProgram(interface_program.id());
    bound_program = &interface_program;
    glUniform2f(interface_program.location("u_screen_size"), float(width), float(height));
    glUniform1i(interface_program.location("u_atlas"), 0);
    glUniform1i(interface_program.location("u_image"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, list.glyph_texture() ? gpu_cache.texture(*list.glyph_texture()) : 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended with a factor of ONE, so drawing something half transparent over an opaque
    // picture leaves the target opaque: 0.5 + 1 · 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(interface_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, interface_buffer.id());
    // An unchanged interface is not sent again.
    if (interface_uploaded != list.version() || interface_uploaded_list != &list) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(DrawVertex)), list.vertices().data(),
                     GL_DYNAMIC_DRAW);
        // Remembered together with the list, because two lists can reach the same version number.
        interface_uploaded = list.version();
        interface_uploaded_list = &list;
    }
    for (const DrawBatch& b : list.batches()) {
        if (b.count == 0) continue;
        if (b.clipped) {
            if (b.clip.w <= 0.0f || b.clip.h <= 0.0f) continue;
            glEnable(GL_SCISSOR_TEST);
            // GL counts rows from the bottom, the clip from the top: a clip ending at 150 in a
            // window 720 high starts at row 570.
            glScissor(GLint(std::floor(b.clip.x)), GLint(std::floor(float(height) - b.clip.bottom())),
                      GLsizei(std::ceil(b.clip.w)), GLsizei(std::ceil(b.clip.h)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE1);
        // Binding 0 when there is no image keeps the last batch's image from staying on the unit.
        glBindTexture(GL_TEXTURE_2D, b.image ? gpu_cache.texture(*b.image) : 0);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.draw_calls;
        ++stats.interface_draw_calls;
        stats.triangles += b.count / 3;
    }
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
}

// Encodes before scaling up, so that the enlargement blends encoded values whichever way the
// driver offers. `picture` is replaced by the encoded one when this has work to do.
void Renderer::Impl::encode_picture(GLuint& picture) {
    // A picture of the window's size is encoded as it is presented, and a smaller one is read
    // as stored where the driver lets it be.
    if (!picture_smaller() || stored_srgb) return;
    if (!encoded_fbo) colour_target(encoded_fbo, encoded_color, GL_RGBA8);
    glBindFramebuffer(GL_FRAMEBUFFER, encoded_fbo.id());
    glViewport(0, 0, scene_width, scene_height);
    draw_picture(present, picture);
    picture = encoded_color.id();
}

// A sampler of 0 means the texture's own settings.
void Renderer::Impl::draw_picture(GlProgram& program, GLuint picture, GLuint sampler) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program.id());
    bound_program = &program;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindSampler(0, sampler);
    glUniform1i(program.location("u_picture"), 0);
    glBindVertexArray(empty_vao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // A sampler stays on its unit until it is replaced. Left there, it would also govern the atlas
    // and the material textures bound to unit 0 later.
    glBindSampler(0, 0);
    ++stats.draw_calls;
}

// Runs the passes in order, each reading the last result and writing to the other target, since a
// texture must not be read while it is drawn into. On return `picture` names the last one written,
// or is unchanged when no pass ran.
void Renderer::Impl::draw_passes(GLuint& picture) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    bool into_ping = true;
    for (const FullscreenPass* pass : scene->passes) {
        if (!pass || !pass->visible || !pass->material) continue;
        GlProgram* p = pass_program_for(*pass->material);
        if (!p) continue;
        // The first pass reads scene_color and so writes to ping. Three passes go ping, scene,
        // ping and end in ping_color.
        glBindFramebuffer(GL_FRAMEBUFFER, into_ping ? ping_fbo.id() : scene_fbo.id());
        glViewport(0, 0, scene_width, scene_height);
        glUseProgram(p->id());
        bound_program = p;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture);
        glUniform1i(p->location("scene_color"), 0);
        glUniform2f(p->location("screen_size"), float(scene_width), float(scene_height));
        glUniform1f(p->location("time"), float(time));
        set_custom_uniforms(*p, *pass->material);
        glBindVertexArray(empty_vao.id());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.draw_calls;
        picture = into_ping ? ping_color.id() : scene_color.id();
        // Reached only by a pass that drew; skipped ones must not switch sides, or the next would
        // draw into the picture it reads.
        into_ping = !into_ping;
    }
}

// Needs a current GL context, as the programs and targets are made here. Returns null with `error`
// filled in when one cannot be made; a negative sample count is taken as none.
std::unique_ptr<Renderer> Renderer::create(std::string& error, int samples) {
    auto impl = std::make_unique<Impl>();
    impl->samples = std::max(0, samples);
    if (!impl->build(error)) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

// Draws one frame into the default framebuffer. The order is fixed by what each step reads:
// matrices before culling, all runs before the upload, the shadow map before the picture, and the
// picture before the passes.
void Renderer::render(Scene& scene, int width, int height, double time,
                      const std::vector<const Label*>& screen_labels) {
    Impl& r = *impl_;
    r.stats = FrameStats{};
    r.shown_overlay.clear();
    // A window without area, as when it is minimised, draws nothing and leaves the counts at zero.
    // It would also make the aspect ratio a division by zero.
    if (width <= 0 || height <= 0) return;
    for (const Label* l : screen_labels)
        if (l && l->visible && l->font && !l->text.empty()) r.shown_overlay.push_back(l);
    r.begin_frame(scene, width, height, time);
    r.aim_camera_and_sun();

    const auto prepare_start = std::chrono::steady_clock::now();
    r.collect_frame();
    // Times only the processor's work of collecting, sorting and merging, without the upload or
    // any drawing.
    r.stats.prepare_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - prepare_start).count();
    r.upload_instances();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    if (r.shadows_on && !r.casters.empty()) r.shadow_pass();
    // Without casters the map was not cleared and may hold an earlier frame's shadows, so the
    // shaders are told not to read it.
    r.shadows_on = r.shadows_on && !r.casters.empty();

    r.draw_scene_picture();
    GLuint picture = r.scene_color.id();
    r.draw_passes(picture);
    r.encode_picture(picture);

    // Kept for read_pixels. It names a texture that Impl owns, valid until the targets are remade.
    r.picture = picture;
    r.present_into(0);
    // The scene belongs to the caller and may be gone by the next call, so the pointer is not
    // kept.
    r.scene = nullptr;
    r.stats.gpu_meshes = int(r.gpu_cache.meshes());
    r.stats.gpu_textures = int(r.gpu_cache.textures());
}

// Readies the state for a frame. The caches are swept first, before any item takes a pointer into
// them.
void Renderer::Impl::begin_frame(Scene& shown, int w, int h, double seconds) {
    gpu_cache.sweep();
    first_seen.sweep();
    looks.sweep();
    distant_copies.sweep();
    gpu_cache.set_anisotropy(std::clamp(quality.anisotropy, 1.0f, 4.0f));
    width = w;
    height = h;
    const float scale = std::clamp(quality.scale, 0.25f, 1.0f);
    // The picture's size is rounded and never below one pixel: a window 1281 wide at a scale of
    // 0.5 gives 640.5, rounded to 641.
    resize_targets(std::max(1, int(std::lround(float(w) * scale))), std::max(1, int(std::lround(float(h) * scale))));
    stats.scene_width = scene_width;
    stats.scene_height = scene_height;
    scene = &shown;
    time = seconds;
    interface_list = shown.interface_layer;
    // Other code may have used the context since the last frame, and the frame's values have
    // changed, so nothing counts as bound.
    bound_program = nullptr;
    bound_material = nullptr;
}

// Works out both views and their culling volumes. collect_frame needs all of it, for sizes in
// pixels and in shadow texels.
void Renderer::Impl::aim_camera_and_sun() {
    const Camera& cam = scene->camera;
    view = cam.view();
    // The aspect is the window's, not the picture's, whose rounded size may differ slightly and
    // would stretch the image once scaled up.
    proj = cam.projection(float(width) / float(height));
    view_proj = proj * view;
    frustum = Frustum::from(view_proj);
    tan_half_fov = std::tan(glm::radians(cam.fov_y_degrees) * 0.5f);

    const DirectionalLight& sun = scene->environment.sun;
    shadows_on = sun.enabled && sun.shadows && sun.shadow_distance > 0.0f;
    if (!shadows_on) return;
    // The map covers a square centred half the distance ahead and 0.6 of it to each side. At 50 m
    // that is 25 m ahead and 30 m around, so it begins a little behind the camera.
    const float radius = sun.shadow_distance * 0.6f;
    const glm::vec3 dir = glm::normalize(sun.direction);
    // lookAt breaks down when the direction is parallel to up, so a nearly vertical sun uses
    // another axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 centre = cam.position + cam.forward * (sun.shadow_distance * 0.5f);
    // Looks from the origin, so it only turns. The snapping grid thus stays fixed in the world
    // while the camera moves.
    const glm::mat4 light_view = glm::lookAt(glm::vec3(0.0f), dir, up);
    // Snap the centre to whole shadow texels so the edges do not crawl as the camera moves.
    glm::vec3 in_light = glm::vec3(light_view * glm::vec4(centre, 1.0f));
    // At a shadow distance of 50 this is 60 / 2048, about 0.03 m.
    const float texel = 2.0f * radius / float(SHADOW_MAP_SIZE);
    in_light.x = std::floor(in_light.x / texel) * texel;
    in_light.y = std::floor(in_light.y / texel) * texel;
    centre = glm::vec3(glm::inverse(light_view) * glm::vec4(in_light, 1.0f));
    // The eye stands 80 m back towards the sun, and the depth range of 1 to 160 reaches from 79 m
    // before the centre to 80 m past it. Casters beyond that are cut off.
    const glm::mat4 sun_view = glm::lookAt(centre - dir * 80.0f, centre, up);
    light_view_proj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 160.0f) * sun_view;
    shadow_texel = texel;
    light_frustum = Frustum::from(light_view_proj);
}

// Turns the tree into runs ready to draw. The runs point at entries of `items`, `transparent` and
// `casters`, so the whole tree is collected first: adding to these lists later could move their
// entries.
void Renderer::Impl::collect_frame() {
    items.clear();
    transparent.clear();
    casters.clear();
    labels.clear();
    instances.clear();
    instance_joints.clear();
    instance_depth.clear();
    collect(scene->root, glm::mat4(1.0f));

    // Stable sorts: items with equal keys keep the tree's order, so a frame is drawn the same
    // way every time.
    auto order = [](const Item* a, const Item* b) {
        // Program first, as switching it costs the most uniforms, then look, then mesh. Numbers
        // are compared and not addresses, which would differ from run to run.
        if (a->program_order != b->program_order) return a->program_order < b->program_order;
        if (a->material_order != b->material_order) return a->material_order < b->material_order;
        if (a->mesh_order != b->mesh_order) return a->mesh_order < b->mesh_order;
        return a->flip < b->flip;
    };
    sorted.clear();
    for (const Item& i : casters) sorted.push_back(&i);
    // Sorted by what splits a shadow draw, so that equal shapes become neighbours whatever their
    // material.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) {
        if (a->mesh_order != b->mesh_order) return a->mesh_order < b->mesh_order;
        if (a->flip != b->flip) return a->flip < b->flip;
        return a->material->two_sided < b->material->two_sided;
    });
    // Small casters are kept: a speck to the camera is not judged from the sun.
    make_runs(sorted, caster_runs, Merge::SAME_SHAPE, light_frustum, false);
    sorted.clear();
    for (const Item& i : items) sorted.push_back(&i);
    std::stable_sort(sorted.begin(), sorted.end(), order);
    make_runs(sorted, opaque_runs, Merge::SAME_LOOK, frustum, true);
    // Merging needed the order by look; only now can the finished runs be put in order of
    // distance.
    near_first(opaque_runs);
    sorted.clear();
    for (const Item& i : transparent) sorted.push_back(&i);
    // Farthest first, as blending needs what lies behind to be drawn already. Merge::NONE then
    // keeps one run an item and so this order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) { return a->depth > b->depth; });
    make_runs(sorted, transparent_runs, Merge::NONE, frustum, true);
}

// Draws opaque objects, sky, transparent objects and labels into one target, in that order: the
// later ones test against the depth of the opaque objects but do not write their own.
void Renderer::Impl::draw_scene_picture() {
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo ? msaa_fbo.id() : scene_fbo.id());
    glViewport(0, 0, scene_width, scene_height);
    const glm::vec4 bg = scene->environment.background.linear();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Bound each frame, because the interface puts its images on this unit.
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, shadow_map.id());
    // The last frame's picture may still sit where materials' textures go, and WebGL refuses
    // every draw whose program could read the target it draws into, textured or not.
    glActiveTexture(GL_TEXTURE0 + TEXTURE_UNIT_BASE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Forces the frame's uniforms to be sent again, now with the final value of shadows_on.
    bound_program = nullptr;

    draw_opaque();
    glEnable(GL_DEPTH_TEST);
    if (scene->environment.sky.enabled) draw_sky();
    draw_transparent();
    draw_labels(labels, false, true);
    if (msaa_fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_fbo.id());
        // Copying from a multisampled target averages its samples into scene_color, the texture
        // that the passes and the presentation read. Depth is not needed after this.
        glBlitFramebuffer(0, 0, scene_width, scene_height, 0, 0, scene_width, scene_height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void Renderer::Impl::draw_opaque() {
    // Starts from the present total, as the shadow pass has already counted its triangles.
    int part_start = stats.triangles;
    for (const Run& run : opaque_runs) {
        GlProgram& p = *run.item->program;
        use(p, false);
        set_material(p, *run.item->material);
        // A depth-tested sky or label turns this off, so it is set again for each run.
        glDepthMask(GL_TRUE);
        if (run.item->material->depth_test) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        draw_run(p, run);
        if (quality.submit_in_parts && stats.triangles - part_start >= PART_TRIANGLES) {
            // Hands over the commands so far without waiting for them. Runs of 6000 and 5000
            // triangles close a part after the second, at 11000.
            glFlush();
            part_start = stats.triangles;
        }
    }
}

// Draws the runs as sorted, without near_first.
void Renderer::Impl::draw_transparent() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // They are hidden by opaque things in front but must not hide each other, so depth is tested
    // and not written.
    glDepthMask(GL_FALSE);
    for (const Run& run : transparent_runs) {
        GlProgram& p = *run.item->program;
        use(p, false);
        set_material(p, *run.item->material);
        if (run.item->material->depth_test) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        draw_run(p, run);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Taken up by the next render(); the picture already finished keeps its size.
void Renderer::set_quality(const RenderQuality& quality) { impl_->quality = quality; }

const FrameStats& Renderer::stats() const { return impl_->stats; }

// Empties only the mesh and texture cache, which is filled again as things are drawn. Programs and
// targets stay.
void Renderer::drop_gpu_resources() { impl_->gpu_cache.clear(); }

// Gives the last frame as RGBA, top row first. The size must be the one last rendered; otherwise,
// or before the first frame, the result is all zeros.
std::vector<std::uint8_t> Renderer::read_pixels(int width, int height) const {
    Impl& r = *impl_;
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    if (!r.picture || width != r.width || height != r.height) return pixels;
    // The picture is presented once more into a texture of our own: what a window shows is not
    // always readable (hidden or covered windows), this always is.
    if (!r.capture_fbo || r.capture_width != width || r.capture_height != height) {
        // The capture target is kept between calls and remade only when the size changes.
        r.capture_fbo = make_framebuffer();
        r.capture_color = make_texture();
        glBindTexture(GL_TEXTURE_2D, r.capture_color.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, r.capture_fbo.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r.capture_color.id(), 0);
        r.capture_width = width;
        r.capture_height = height;
    }
    // Presenting again would count its draws a second time, so the frame's counts are put back
    // afterwards.
    const FrameStats kept = r.stats;
    r.present_into(r.capture_fbo.id());
    r.stats = kept;
    glBindFramebuffer(GL_FRAMEBUFFER, r.capture_fbo.id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL delivers the bottom row first, so rows are swapped from the outside in. With an odd
    // height the middle row stays where it is.
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(std::size_t(y) * row),
                         pixels.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                         pixels.begin() + std::ptrdiff_t(std::size_t(height - 1 - y) * row));
    return pixels;
}


// Returns the first error recorded since the last call, or an empty text.
std::string Renderer::take_gl_error() const {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) return "";
    char text[32];
    std::snprintf(text, sizeof text, "GL error 0x%04x", unsigned(e));
    // GL may hold several errors at once; the rest are dropped, so that they are not blamed on
    // later code.
    while (glGetError() != GL_NO_ERROR) {
    }
    return text;
}

// Shaders that did not build, one entry each. The list grows over the renderer's life and is not
// emptied between frames.
const std::vector<std::string>& Renderer::problems() const { return impl_->problems; }

}  // namespace solvane
