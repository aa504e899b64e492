// Making the street once: road tiles, scenery rows from the plan, traffic, pedestrians and
// the skyline, each merged into instanced batches.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "domain/maths.h"
#include "presentation/world/assets.h"
#include "presentation/world/street.h"

namespace solvane {
namespace {

constexpr float HALF_TURN = float(PI);
// Pulls horizon parts closer by position alone; their sizes are left as they are.
const glm::vec3 SKYLINE_SQUASH{0.65f, 0.63f, 0.71f};
const glm::vec3 KOMBI_SCALE{1.19f, 1.09f, 1.34f};

Color hex_or(const std::string& text, std::uint32_t fallback) {
    return Color::parse(text).value_or(Color::hex(fallback));
}

MaterialRef tinted_texture(V1Models& models, const std::string& name, glm::vec3 repeat, std::uint32_t tint,
                           bool specular) {
    MaterialRef m = models.texture_material(name, repeat);
    m->base_color = Color::hex(tint);
    m->specular = specular;
    return m;
}

std::string style_text(const V1PlanEntry& entry, const std::string& key, const std::string& fallback = "") {
    const auto it = entry.style_text.find(key);
    return it == entry.style_text.end() ? fallback : it->second;
}

// Clamping keeps each channel at two hex digits, so the hash sign, six digits and the terminator
// fill the eight bytes exactly. A channel of 0.5 becomes 128, written 80.
std::string hex_text(const Color& c) {
    char text[8];
    auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

glm::vec3 vec(const Vec3& v) { return {float(v.x), float(v.y), float(v.z)}; }

}  // namespace

MeshInstance* TovrinStreet::floor_quad(Node* parent, glm::vec3 at, glm::vec2 size, const MaterialRef& material) {
    auto* quad = parent->add<MeshInstance>(assets_.models().primitive("plane"), material);
    quad->position = at;
    quad->rotation.x = -HALF_TURN / 2;  // the panel faces +z; laid flat it faces up
    quad->scale = {size.x, size.y, 1.0f};
    quad->cast_shadow = false;
    return quad;
}

// Both the place and the size are scaled by ratio, but offset is not, so it must already be in the
// parent's units.
MeshInstance* TovrinStreet::prop_box(Node* parent, glm::vec3 offset, glm::vec3 ratio, glm::vec3 at, glm::vec3 size,
                                     const Color& tint) {
    MeshInstance* box = assets_.art().box(parent, offset + at * ratio, size * ratio, tint);
    box->cast_shadow = false;
    return box;
}

// The rows must exist before add_facade indexes them, and a row can be batched just once its
// facades are in, since batching replaces its meshes. A section's index in the list is the tile
// number that layout passes to tile_z.
void TovrinStreet::build_street() {
    const MaterialRef road = tinted_texture(assets_.models(), "road-handheld", {1, 3, 1}, 0xaaa9a2, false);
    const MaterialRef earth = tinted_texture(assets_.models(), "earth", {20, 8, 1}, 0xd0c0b5, true);
    pave = tinted_texture(assets_.models(), "pave", {1, 2, 1}, 0xbdb8b0, false);
    const float tile = float(TILE);
    for (int i = 0; i < PIECES; ++i) {
        Node* section = root->add<Node>();
        // The surfaces sit at different heights, -0.04, 0 and 0.09, so overlapping ground does not
        // flicker. The road's edge at 5.265 is covered by the kerb strip around 5.3.
        floor_quad(section, {0.0f, -0.04f, 0.0f}, {90.0f, tile}, earth);
        floor_quad(section, {0.0f, 0.0f, 0.0f}, {10.53f, tile}, road);
        for (const float s : {-1.0f, 1.0f}) {
            floor_quad(section, {6.48f * s, 0.09f, 0.0f}, {2.38f, tile}, pave);
            prop_box(section, {}, glm::vec3(1.0f), {5.3f * s, 0.035f, 0.0f}, {0.1f, 0.1f, tile}, Color::hex(0xb4aa9c));
            prop_box(section, {}, glm::vec3(1.0f), {5.51f * s, 0.095f, 0.0f}, {0.085f, 0.015f, tile},
                     Color::hex(0x928979));
        }
        batch(section, assets_.batch_material());
        sections.push_back(section);
    }
    for (int i = 0; i < ROWS; ++i) shop_rows.push_back(root->add<Node>());
    // Each entry is a copy, so lowering z leaves the shared plan data untouched. The functions
    // that take a lowered z depend on this step; an entry at 0 is handled as -16 from here on.
    for (V1PlanEntry entry : assets_.models().street_data().plan) {
        entry.z -= PLAN_LOWERING;
        if (entry.kind == "person") add_pedestrian(entry);
        else if (entry.kind == "kombi") add_traffic(entry);
        else add_facade(entry);
    }
    for (Node* row : shop_rows) batch(row, assets_.batch_material());
    skyline = root->add<Node>();
    for (const V1Part& part : assets_.models().street_data().horizon)
        if (MeshInstance* mesh = assets_.models().make(skyline, part)) mesh->position *= SKYLINE_SQUASH;
    batch(skyline, assets_.batch_material());
}

// Places parts straight in the shared row instead of in a group of their own, because batch merges
// just the row's direct children. The trim gets the same offset and SIDE_SCALE as the parts, which
// keeps it lined up with them.
void TovrinStreet::add_facade(const V1PlanEntry& entry) {
    Node* row = shop_rows[row_region(entry.z)];
    const glm::vec3 offset = facade_offset(entry.x, entry.z);
    for (const V1Part& part : entry.parts) {
        MeshInstance* mesh = assets_.models().make(row, part);
        if (!mesh) continue;
        if (part.form == V1Part::Form::PANEL && !part.flag)
            if (const auto swap = swapped_sign(part.sign_text, entry.x, entry.z)) mesh->material = assets_.models().sign_material(*swap);
        // As if the part sat in a group scaled by SIDE_SCALE: the street's scale, seen in the
        // part's own turned axes. Exact for turns about y, where across and along scale alike.
        const glm::mat3 turn(rotation_matrix(mesh->rotation, mesh->rotation_order));
        // Column k of turn is the direction of the part's own axis k. For a quarter turn about y
        // the x axis points along z and its factor is 0.84; for one about z it points along y and
        // gets 0.88.
        for (int k = 0; k < 3; ++k) mesh->scale[k] *= glm::length(SIDE_SCALE * turn[k]);
        mesh->position = offset + mesh->position * SIDE_SCALE;
    }
    if (entry.kind == "shop" && (entry.type == "shop" || entry.type == "two")) dress_front(row, entry, offset, SIDE_SCALE);
    else if (entry.kind == "stall") dress_stall(row, offset, SIDE_SCALE, entry.seed);
}

// Works in the entry's own units around its centre, with prop_box doing the scaling. The front
// lies at x = face * depth / 2, and the main z offsets are fractions of the width: at width 5 the
// ledge is centred at 0.9 and is 1.6 + 0.22 = 1.82 long.
void TovrinStreet::dress_front(Node* parent, const V1PlanEntry& entry, glm::vec3 offset, glm::vec3 ratio) {
    const float face = float(-entry.s), front = float(entry.depth / 2), w = float(entry.width);
    const float wz = 0.18f * w, ww = 0.32f * w, dz = -0.22f * w;
    const Color band = hex_or(entry.band, 0x1f5f6b), wall = hex_or(entry.wall, 0xe2c35d), roof = hex_or(entry.roof, 0x8e4a3a);
    const Color trim = band.darkened(0.19f);
    const Color ledge = wall.mixed(Color::hex(0xdac9ae), 0.64f);
    auto piece = [&](glm::vec3 at, glm::vec3 size, const Color& tint) { prop_box(parent, offset, ratio, at, size, tint); };

    piece({face * (front + 0.12f), 0.84f, wz}, {0.31f, 0.105f, ww + 0.22f}, ledge);
    piece({face * (front + 0.053f), 2.04f, wz}, {0.105f, 0.11f, ww + 0.15f}, trim);
    for (const float side : {-1.0f, 1.0f})
        piece({face * (front + 0.052f), 1.45f, wz + side * (ww / 2 + 0.04f)}, {0.1f, 1.18f, 0.095f}, trim);
    piece({face * (front + 0.19f), 0.065f, dz}, {0.42f, 0.12f, 1.37f}, ledge.darkened(0.13f));
    piece({face * (front + 0.065f), 1.06f, dz + 0.35f}, {0.08f, 0.04f, 0.18f}, Color::hex(0xb99c70));
    // The awning is recognised by its place, the fourth part, and by its form; a shop with fewer
    // parts or another form there gets no edge strip or supports. The order of parts in the plan
    // data therefore matters.
    if (entry.parts.size() > 3 && entry.parts[3].form == V1Part::Form::SHAPE) {
        const V1Part& awning = entry.parts[3];
        const double pitch = awning.rotation ? awning.rotation->z : 0.0;
        // Height of the outer edge of the tilted slab: half its length times the sine of the
        // pitch, added to its centre. With face 1, pitch -0.2 and length 1.5 the edge lies about
        // 0.15 below the centre.
        const float ay = float(awning.position.y + face * std::sin(pitch) * awning.scale.x / 2);
        piece({face * (front + 1.49f), ay, 0.0f}, {0.085f, 0.13f, 0.99f * w}, roof.darkened(0.22f));
        for (const float side : {-1.0f, 1.0f})
            piece({face * (front + 1.28f), ay - 0.16f, side * 0.37f * w}, {0.08f, 0.31f, 0.1f}, trim);
    }
    const std::string name = entry.sign.empty() ? std::string() : entry.sign.front();
    // Matches the part's own text, so a front whose sign was swapped still gets its frame, as the
    // swap changes just the material.
    const auto sign = std::find_if(entry.parts.begin(), entry.parts.end(), [&](const V1Part& p) {
        return p.form == V1Part::Form::PANEL && !p.flag && p.sign_text == name;
    });
    if (!name.empty() && sign != entry.parts.end()) {
        const glm::vec3 at = vec(sign->position);
        const float length = float(sign->scale.x), height = float(sign->scale.y);
        for (const float side : {-1.0f, 1.0f})
            piece(at + glm::vec3(0.014f * face, side * 0.52f * height, 0.0f), {0.05f, 0.055f, length + 0.1f},
                  ledge.darkened(0.24f));
    }
    if (name == "MAI LOSA GROCERIES" || name == "TUCK SHOP" || name == "FRESH BAKERY" || name == "TAKEAWAYS: SADZA & STEW") {
        const glm::vec3 d{face * (front + 0.62f), 0.42f, wz - 0.58f};
        piece(d, {0.48f, 0.82f, 1.03f}, Color::hex(0x805838));
        piece(d + glm::vec3(0.0f, 0.41f, 0.0f), {0.55f, 0.08f, 1.12f}, Color::hex(0xc4a47a));
        const std::uint32_t goods[3] = {0xb9603d, 0x829159, 0xd5a254};
        for (int i = 0; i < 3; ++i)
            piece(d + glm::vec3(0.0f, 0.56f, 0.3f * float(i - 1)), {0.3f, 0.18f, 0.23f}, Color::hex(goods[i]));
    }
}

void TovrinStreet::dress_stall(Node* parent, glm::vec3 offset, glm::vec3 ratio, int seed) {
    const std::uint32_t cloths[3] = {0xa75639, 0x50756d, 0xa7894e};
    // The remainder keeps the sign of the seed, so 3 is added to stay inside the array: -4 gives
    // -1, then 2.
    const Color cloth = Color::hex(cloths[((seed % 3) + 3) % 3]);
    prop_box(parent, offset, ratio, {0.0f, 0.91f, 0.0f}, {1.13f, 0.048f, 2.16f}, cloth);
    for (const float side : {-1.0f, 1.0f})
        prop_box(parent, offset, ratio, {-0.43f, 0.31f, side * 0.81f}, {0.09f, 0.39f, 0.32f}, cloth.darkened(0.21f));
    prop_box(parent, offset, ratio, {0.08f, 0.24f, 0.34f}, {0.43f, 0.44f, 0.64f}, Color::hex(0x856044));
    prop_box(parent, offset, ratio, {0.08f, 0.47f, 0.34f}, {0.47f, 0.05f, 0.68f}, Color::hex(0xbf996e));
}

// Groups the direct mesh children first and changes the tree afterwards, so the loop over children
// is not disturbed. Untextured parts get a null material in the key, which lets different colours
// share one batch; textured ones must share the same material object.
void TovrinStreet::batch(Node* parent, const MaterialRef& plain) {
    using Key = std::tuple<const Mesh*, const Material*, bool>;
    std::map<Key, std::vector<MeshInstance*>> groups;
    std::vector<Key> order;  // first-seen order keeps the result the same on every run
    for (const auto& child : parent->children()) {
        if (child->kind() != Node::Kind::MESH) continue;
        auto* mesh = static_cast<MeshInstance*>(child.get());
        if (!mesh->mesh || !mesh->material) continue;
        const Key key{mesh->mesh.get(), mesh->material->texture ? mesh->material.get() : nullptr, mesh->cast_shadow};
        auto& members = groups[key];
        if (members.empty()) order.push_back(key);
        members.push_back(mesh);
    }
    for (const Key& key : order) {
        const auto& members = groups[key];
        if (members.size() < 2) continue;
        auto merged = std::make_unique<Batch>();
        const MeshInstance& first = *members.front();
        merged->mesh = first.mesh;
        merged->cast_shadow = first.cast_shadow;
        merged->layers = first.layers;
        const bool textured = std::get<1>(key) != nullptr;
        merged->material = textured ? first.material : plain;
        for (MeshInstance* m : members) {
            // The matrix is relative to the parent, and the batch stays untransformed under it, so
            // the picture does not move. Both it and the colour are read before detach gives the
            // mesh up.
            merged->transforms.push_back(m->local_matrix());
            if (!textured) merged->colors.push_back(m->material->base_color);
            parent->detach(m);
        }
        parent->adopt(std::move(merged));
    }
}

// Copies the plan's style values, then fills in what depends on them. Sole, accent and trim are
// set after the copy, so they replace plan values of the same name, whereas hair is set just when
// the plan's text has none.
void TovrinStreet::add_pedestrian(const V1PlanEntry& entry) {
    V1Character::Style style = V1Character::Style::object();
    for (const auto& [key, text] : entry.style_text) style[key] = text;
    for (const auto& [key, number] : entry.style_number) style[key] = number;
    const bool female = style_text(entry, "body") == "female";
    if (!entry.style_text.count("hair")) style["hair"] = female ? "Hair_Long" : "Hair_Buzzed";
    const Color shoe = hex_or(style_text(entry, "shoe"), 0xe8e2d6);
    const Color shirt = hex_or(style_text(entry, "shirt"), 0x3f6872);
    style["sole"] = hex_text(shoe.lightened(0.18f));
    style["accent"] = hex_text(shirt.mixed(Color::hex(0xe9dfca), 0.35f));
    const std::string act = style_text(entry, "act", "Idle");
    style["trim"] = act.rfind("Idle_Talking", 0) == 0 ? 0.72 : 0.38;

    Pedestrian person{std::make_unique<V1Character>(assets_, root), entry};
    person.node->normal_height = 1.58;
    std::string error;
    if (!person.node->build(style, true, error)) std::fprintf(stderr, "a pedestrian is left out: %s\n", error.c_str());
    Node* node = person.node->node;
    // Level with the top of a flattened ball of this size, which it replaces at a tenth of the triangles.
    assets_.art().disc(node, {0.0f, 0.006f, 0.02f}, {0.48f, 0.36f}, Color::hex(0x928a78));
    // A missing or zero t starts the clip at 0.01, and no clip starts beyond 0.95.
    const auto t = entry.style_number.find("t");
    // A fraction of the clip puts neighbours out of step.
    person.node->animate(act, 0.0, 1.0, std::clamp(t == entry.style_number.end() ? 0.0 : t->second, 0.01, 0.95));
    node->rotation.y = float(entry.ry) + HALF_TURN;
    pedestrians.push_back(std::move(person));
}

// The outer group is what layout moves and turns; the inner kombi keeps its own scale. Together
// they give 1.19 * 0.84, about 1.0 across, 0.96 up and 1.13 along. The wheel nodes are kept for
// spin_wheels.
void TovrinStreet::add_traffic(const V1PlanEntry& entry) {
    Node* group = root->add<Node>();
    group->scale = SIDE_SCALE;
    Node* kombi = assets_.kombis().instantiate_at(group, hex_or(entry.stripe, 0x3f6893), true);
    kombi->scale = KOMBI_SCALE;
    traffic.push_back(Traffic{group, entry, assets_.kombis().rolling_wheels(kombi)});
}

}  // namespace solvane
