/*
 * Makes coloured, placed and scaled mesh parts for scenery and figures. The box, ellipsoid,
 * cylinder and disc makers hand a mesh built in the constructor to part(), which attaches it to
 * the parent and asks material() for its colour. That looks in a cache keyed by the colour rounded
 * to bytes, so equal colours get the same material object. wire() takes the same path but builds a
 * new line mesh on each call.
 */
#include "presentation/world/art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gfx/shapes.h"

namespace solvane {
namespace {

int byte_of(float channel) { return int(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

TovrinArt::TovrinArt()
    : cube_(box_mesh()),
      ball_(round_sphere_mesh(0.5f, 12, 6)),
      tube_(round_cylinder_mesh(0.5f, 0.5f, 1.0f, 10, true)),
      disc_(disc_mesh(12)) {}

std::string TovrinArt::material_key(const Color& c, bool flat) {
    // Eight hex digits, an optional "!" and the closing null need ten characters, so twelve are
    // enough.
    char key[12];
    std::snprintf(key, sizeof key, "%02x%02x%02x%02x%s", byte_of(c.r), byte_of(c.g), byte_of(c.b), byte_of(c.a),
                  flat ? "!" : "");
    return key;
}

MaterialRef TovrinArt::material(const Color& color, bool flat) {
    const std::string key = material_key(color, flat);
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    auto m = std::make_shared<Material>();
    // The colour the key names, so every colour sharing the key looks the same; always opaque.
    m->base_color = Color{float(byte_of(color.r)) / 255.0f, float(byte_of(color.g)) / 255.0f,
                          float(byte_of(color.b)) / 255.0f, 1.0f};
    m->roughness = ROUGHNESS;
    m->unshaded = flat;
    // Later callers receive this same object, so changing it recolours each part that uses it;
    // copy it first to alter one part alone.
    materials_.emplace(key, m);
    return m;
}

MeshInstance* TovrinArt::part(Node* parent, MeshRef mesh, glm::vec3 at, glm::vec3 size, const Color& color,
                              bool flat) {
    auto* p = parent->add<MeshInstance>(std::move(mesh), material(color, flat));
    p->cast_shadow = false;
    p->position = at;
    p->scale = size;
    return p;
}

MeshInstance* TovrinArt::box(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat) {
    return part(parent, cube(), at, size, color, flat);
}

MeshInstance* TovrinArt::ellipsoid(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat) {
    return part(parent, ball(), at, size, color, flat);
}

MeshInstance* TovrinArt::cylinder(Node* parent, glm::vec3 at, glm::vec3 size, const Color& color, bool flat) {
    return part(parent, tube(), at, size, color, flat);
}

MeshInstance* TovrinArt::disc(Node* parent, glm::vec3 at, glm::vec2 size, const Color& color) {
    return part(parent, disc_, at, {size.x, 1.0f, size.y}, color);
}

Node* TovrinArt::joint(Node* parent, glm::vec3 at) {
    Node* j = parent->add<Node>();
    j->position = at;
    return j;
}

MeshInstance* TovrinArt::wire(Node* parent, const Color& color) {
    std::vector<glm::vec3> points;
    const float h = 0.5f;
    const glm::vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (float z : {-h, h})
        for (int i = 0; i < 4; ++i) {
            // The modulo joins the last corner back to the first: i = 3 gives corners 3 and 0.
            // Four edges on each of two z faces, plus the four along z below, make twelve.
            const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
            points.insert(points.end(), {{a.x, a.y, z}, {b.x, b.y, z}});
        }
    for (const glm::vec2& c : corners) points.insert(points.end(), {{c.x, c.y, -h}, {c.x, c.y, h}});
    return part(parent, line_mesh(points), glm::vec3(0.0f), glm::vec3(1.0f), color, true);
}

}  // namespace solvane
