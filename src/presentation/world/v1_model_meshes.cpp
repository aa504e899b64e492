// The mesh-making half of V1Models: primitives by type and arguments, painted, textured,
// sign and flag materials, and the builders of part descriptors and model trees.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "platform/gfx/shapes.h"
#include "platform/gfx/texture.h"
#include "presentation/world/art.h"
#include "presentation/world/v1_models.h"

namespace solvane {

namespace {

constexpr int BALL_SEGMENTS = 10;
constexpr int BALL_RINGS = 6;
constexpr int ROUND_SIDES = 10;  // cone and the fallback cylinder

glm::vec3 to_glm(const Vec3& v) { return {float(v.x), float(v.y), float(v.z)}; }

// A text that does not parse as a colour gives white.
Color color_of(const std::string& hex) { return Color::parse(hex).value_or(Color::hex(0xffffff)); }

// three.js fills missing geometry arguments with its own defaults.
double arg(const std::vector<double>& args, std::size_t i, double fallback) {
    return i < args.size() ? args[i] : fallback;
}

int count_arg(const std::vector<double>& args, std::size_t i, int fallback, int least) {
    // The clamp comes before the conversion because turning a double outside the range of int into
    // an int is undefined. Infinity and NaN take the fallback instead. A count of 7.9 becomes 7,
    // and 2 with a `least` of 3 becomes 3.
    const double v = arg(args, i, fallback);
    return std::max(least, std::isfinite(v) ? int(std::clamp(v, -1.0e6, 1.0e6)) : fallback);
}

// Four flat faces up to a point, its base corners on the x and z axes; base radius 1, height 1.
MeshRef roof_mesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "roof";
    const glm::vec3 apex(0.0f, 0.5f, 0.0f);
    const glm::vec3 base[] = {{0, -0.5f, 1}, {1, -0.5f, 0}, {0, -0.5f, -1}, {-1, -0.5f, 0}};
    auto triangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        // One normal for the whole triangle, and three vertices of its own instead of shared ones,
        // keep the edges between the faces sharp.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const auto first = std::uint32_t(m->positions.size());
        for (const glm::vec3& p : {a, b, c}) {
            m->positions.push_back(p);
            m->normals.push_back(n);
            // The texture is laid on from above: x and z from −1 to 1 map to 0 to 1.
            m->uvs.push_back({0.5f + 0.5f * p.x, 0.5f + 0.5f * p.z});
        }
        m->indices.insert(m->indices.end(), {first, first + 1, first + 2});
    };
    for (int i = 0; i < 4; ++i) triangle(base[i], base[(i + 1) % 4], apex);  // counter-clockwise from outside
    // Two triangles close the square base, wound so that their normals point down.
    triangle(base[0], base[3], base[2]);
    triangle(base[0], base[2], base[1]);
    return m;
}

// A 1 × 1 square facing +z whose texture reads upright from the front: image rows run from
// the top, so v grows downward.
MeshRef panel_mesh() {
    MeshRef m = plane_mesh();
    for (glm::vec2& uv : m->uvs) uv.y = 1.0f - uv.y;
    return m;
}

MeshRef build_primitive(const TovrinArt& art, const std::string& type, const std::vector<double>& args) {
    // The arguments are not used for a box; `model_tree` applies its sizes through the node's
    // scale.
    if (type == "box" || type == "boxGeometry") return art.cube();
    if (type == "plane") return panel_mesh();
    if (type == "ball") return round_sphere_mesh(1.0f, BALL_SEGMENTS, BALL_RINGS);
    if (type == "octahedronGeometry") return octahedron_mesh(float(arg(args, 0, 1.0)));
    if (type == "sphereGeometry")
        return round_sphere_mesh(float(arg(args, 0, 1.0)), count_arg(args, 1, 32, 4), count_arg(args, 2, 16, 3));
    if (type == "cylinderGeometry")
        return round_cylinder_mesh(float(arg(args, 0, 1.0)), float(arg(args, 1, 1.0)), float(arg(args, 2, 1.0)),
                                   count_arg(args, 3, 32, 3));
    if (type == "cone") return round_cylinder_mesh(0.0f, 1.0f, 1.0f, ROUND_SIDES);
    if (type == "roof") return roof_mesh();
    // Unknown types end here, so a misspelt name shows as a cylinder instead of leaving a gap.
    return round_cylinder_mesh(1.0f, 1.0f, 1.0f, ROUND_SIDES);
}

}  // namespace

MeshRef V1Models::primitive(const std::string& type, const std::vector<double>& args) {
    // The arguments are part of the key, so spheres of different radius stay apart: radius 0.5
    // with 16 segments is "sphereGeometry/0.5/16". Equal keys share one mesh, so changing a
    // returned mesh would change each part that uses it.
    std::string key = type;
    for (const double a : args) {
        char number[32];
        std::snprintf(number, sizeof number, "/%.9g", a);
        key += number;
    }
    MeshRef& mesh = meshes_[key];
    if (!mesh) mesh = build_primitive(art_, type, args);
    return mesh;
}

MaterialRef V1Models::paint(const Color& color, const V1PaintOptions& options) {
    // Parts with the same colour and options share one material, so an edit to the returned
    // material reaches all of them.
    const std::string key = TovrinArt::material_key(color, false) + " " + options.key();
    MaterialRef& m = paints_[key];
    if (m) return m;
    m = std::make_shared<Material>();
    // Alpha in the colour is dropped; only `opacity` below can make the material see-through, and
    // only with `transparent` set.
    m->base_color = color.with_alpha(1.0f);
    m->roughness = float(options.roughness);
    m->metalness = float(options.capped_metalness());
    if (const auto glow = Color::parse(options.emissive)) {
        m->emission = *glow;
        // The default intensity gives 0.38 · 0.18 = 0.0684.
        m->emission_energy = float(V1PaintOptions::GLOW_SCALE * options.emissive_intensity);
    }
    if (options.transparent) {
        m->blend = Material::Blend::ALPHA;
        m->two_sided = true;
        m->base_color.a = float(std::clamp(options.opacity, 0.0, 1.0));
    }
    return m;
}

// Makes a new material on each call and shares only the loaded texture, so callers may set glow or
// sides on the result. Those that want one material per name keep it themselves, as the sign and
// flag methods do.
MaterialRef V1Models::texture_material(const std::string& name, glm::vec3 repeat) {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        std::string error;
        if (TextureRef loaded = Texture::load_png(asset_file(name + ".png"), error)) it = textures_.emplace(name, loaded).first;
        else note({name + ".png: " + error});  // shown untextured; looked for again by the next caller
    }
    auto m = std::make_shared<Material>();
    m->base_color = Color::hex(0xffffff);
    if (it != textures_.end()) m->texture = it->second;
    m->roughness = TEXTURE_ROUGHNESS;
    m->uv_scale = {repeat.x, repeat.y};
    return m;
}

// Signs whose texts give the same `sign_key` share one material, and that key also names the
// image: "sign_" + key + ".png".
MaterialRef V1Models::sign_material(std::string_view text) {
    const std::string key = sign_key(text);
    MaterialRef& m = signs_[key];
    if (m) return m;
    m = texture_material("sign_" + key);
    m->two_sided = true;
    m->emission = Color::hex(0xffffff);
    m->emission_from_texture = true;
    m->emission_energy = SIGN_GLOW;
    return m;
}

MaterialRef V1Models::flag_material() {
    MaterialRef& m = flag_;
    if (!m) {
        m = texture_material("flag");
        m->two_sided = true;
    }
    return m;
}

// Adds the part under `parent` and returns it, or null for a damaged descriptor, so callers must
// test the result before using it.
MeshInstance* V1Models::make(Node* parent, const V1Part& part) {
    if (part.form == V1Part::Form::NONE) return nullptr;
    const bool shape = part.form == V1Part::Form::SHAPE;
    MeshInstance* mesh = shape ? parent->add<MeshInstance>(primitive(part.type),
                                                          paint(color_of(part.color), part.paint.value_or(V1PaintOptions{})))
                         : parent->add<MeshInstance>(primitive("plane"),
                                                     part.flag ? flag_material() : sign_material(part.sign_text));
    mesh->rotation_order = EulerOrder::XYZ;
    mesh->position = to_glm(part.position);
    mesh->scale = to_glm(part.scale);
    if (part.rotation) mesh->rotation = to_glm(*part.rotation);
    // Panels do not cast shadows, whatever the descriptor says.
    mesh->cast_shadow = shape && part.casts_shadow;
    return mesh;
}

// Builds the tree depth first. Children hang under their group's pivot, so its position and scale
// carry over to them; the returned node is the root of what was added.
Node* V1Models::model_tree(Node* parent, const V1ModelNode& node) {
    if (!node.is_mesh) {
        Node* pivot = TovrinArt::joint(parent, to_glm(node.position));
        pivot->scale = to_glm(node.scale);
        for (const V1ModelNode& child : node.children) model_tree(pivot, child);
        return pivot;
    }
    auto* mesh = parent->add<MeshInstance>(primitive(node.geometry, node.args), paint(color_of(node.color), node.paint));
    mesh->cast_shadow = false;
    mesh->position = to_glm(node.position);
    if (node.rotation) mesh->rotation = to_glm(*node.rotation);
    mesh->scale = to_glm(node.scale);
    // A box's arguments are its width, height and depth, which the shared cube knows nothing of,
    // so they multiply the scale. Arguments 2, 1, 0.5 with a node scale of 2 give 4, 2, 1; a
    // missing one counts as 1.
    if (node.geometry == "boxGeometry")
        mesh->scale *= glm::vec3(float(arg(node.args, 0, 1.0)), float(arg(node.args, 1, 1.0)), float(arg(node.args, 2, 1.0)));
    return mesh;
}

}  // namespace solvane
