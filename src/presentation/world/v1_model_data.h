// The street data and the item catalogue as plain values: what "street.json" and
// "items.json" say, checked key by key. A damaged record is reported and left out, so one
// typo in a data file costs one shop front or one item, never the whole street.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/geometry.h"

namespace solvane {

// Material options of a painted part; unset keys keep these defaults.
struct V1PaintOptions {
    static constexpr double METALNESS_CAP = 0.28;
    static constexpr double GLOW_SCALE = 0.38;  // the material glows at this times emissiveIntensity

    double roughness = 0.85;
    double metalness = 0.0;          // as written; capped when the material is made
    std::string emissive;            // hex text; empty: no glow
    double emissive_intensity = 0.18;
    bool transparent = false;
    double opacity = 0.5;

    double capped_metalness() const { return metalness < METALNESS_CAP ? metalness : METALNESS_CAP; }
    // Equal options give equal keys; used with the colour to share painted materials.
    std::string key() const;
};

// One part descriptor: a shape (`g`) or a flat panel (`position`) showing a sign or the flag.
// A descriptor that failed its checks keeps its place in the list as NONE, so that positions
// in a part list (a shop's awning is its fourth part) keep their meaning.
struct V1Part {
    enum class Form { NONE, SHAPE, PANEL };

    Form form = Form::NONE;
    Vec3 position;
    Vec3 scale{1.0, 1.0, 1.0};
    std::optional<Vec3> rotation;  // radians, applied in x-y-z order (Rx · Ry · Rz)
    // SHAPE
    std::string type;   // primitive type
    std::string color;  // hex text
    std::optional<V1PaintOptions> paint;  // `o`.`mo`; none: the default options
    bool casts_shadow = false;
    // PANEL
    bool flag = false;  // the flag texture; otherwise the sign of `sign_text`
    std::string sign_text;
};

// A model tree node: a mesh (geometry and material) or a group of further nodes.
struct V1ModelNode {
    bool is_mesh = false;
    Vec3 position;
    std::optional<Vec3> rotation;  // meshes only, in the scene's usual order
    Vec3 scale{1.0, 1.0, 1.0};
    std::string geometry;          // mesh: primitive type
    std::vector<double> args;      // mesh: geometry arguments
    std::string color = "#FFFFFF"; // mesh: base colour
    V1PaintOptions paint;          // mesh: the material's other keys
    std::vector<V1ModelNode> children;  // group
};

// One entry of the street's plan. Keys a kind does not use keep their defaults.
struct V1PlanEntry {
    std::string kind;
    double x = 0.0;
    double z = 0.0;
    double ry = 0.0;
    double vz = 0.0;
    std::string stripe;
    std::map<std::string, std::string> style_text;  // `p`: texts (body, hair, colours, act)
    std::map<std::string, double> style_number;     // `p`: numbers (t, trim, outfit…)
    std::vector<std::string> sign;
    std::vector<V1Part> parts;
    std::string type;
    double s = 1.0;
    double depth = 0.0;  // D
    double width = 0.0;  // W
    std::string band;
    std::string wall;
    std::string roof;
    int seed = 0;
};

struct V1StreetData {
    std::vector<V1PlanEntry> plan;
    std::vector<V1Part> horizon;
    std::vector<std::vector<V1Part>> jump;  // crate looks, by variant
    std::vector<std::vector<V1Part>> duck;  // barrier looks, by variant
};

struct V1Food {
    bool valid = false;
    std::string name;
    std::string color;
};

struct V1Risk {
    bool valid = false;
    std::string name;
    std::optional<V1ModelNode> model;
    std::string shape;  // used when there is no model
    std::string color;
};

struct V1ItemData {
    std::vector<V1Food> food;   // by food variant; a damaged entry keeps its slot, invalid
    std::vector<V1Risk> risks;  // by risky-item variant, likewise
};

// Each problem found while reading: which file, where in it, and what is wrong.
using V1Problems = std::vector<std::string>;

// Parsing never throws; `file` names the source in the problems it adds.
V1StreetData parse_street_data(std::string_view text, const std::string& file, V1Problems& problems);
V1ItemData parse_item_data(std::string_view text, const std::string& file, V1Problems& problems);

// "#rrggbb" or "rrggbb", optionally followed by an alpha pair.
bool is_hex_color(std::string_view text);

}  // namespace solvane
