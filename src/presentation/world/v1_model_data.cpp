// Reads the two data files key by key. Every check that fails adds one problem naming the
// file and the key, and only the record it belongs to is left out.
#include "presentation/world/v1_model_data.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace solvane {

namespace {

using Json = nlohmann::json;

// Checks one record's keys; the first failure marks the record bad and is reported.
class Record {
public:
    // The object, file name and problem list are held by reference and must outlive the record;
    // only `where` is its own copy.
    Record(const Json& object, std::string where, const std::string& file, V1Problems& problems)
        : object_(object), where_(std::move(where)), file_(file), problems_(problems) {
        // After this failure `find` returns null for each key, and the "missing" reports that
        // would follow are swallowed by `fail`, so a non-object gives a single problem.
        if (!object_.is_object()) fail("must be an object");
    }

    bool ok() const { return ok_; }
    const std::string& where() const { return where_; }

    // Null means the key is absent or the record is no object. A key written with the JSON value
    // null is found, and then fails the type check of whichever reader asked for it.
    const Json* find(const char* key) const {
        if (!object_.is_object()) return nullptr;
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // An absent optional key or a value of the wrong type leaves `out` untouched, so the default
    // set in the struct survives. The other readers below follow the same rule.
    void text(const char* key, std::string& out, bool required = false) {
        const Json* v = lookup(key, required);
        if (!v) return;
        if (v->is_string()) out = v->get<std::string>();
        else wrong(key, "a text");
    }

    void color(const char* key, std::string& out, bool required = false) {
        const Json* v = lookup(key, required);
        if (!v) return;
        // The type is tested first because `get_ref` throws on a value that is not a text.
        if (v->is_string() && is_hex_color(v->get_ref<const std::string&>())) out = v->get<std::string>();
        else wrong(key, "a hex colour text");
    }

    void number(const char* key, double& out, bool required = false) {
        const Json* v = lookup(key, required);
        if (!v) return;
        if (v->is_number() && std::isfinite(v->get<double>())) out = v->get<double>();
        else wrong(key, "a number");
    }

    void integer(const char* key, int& out) {
        const Json* v = lookup(key, false);
        if (!v) return;
        // Judged by how the number is written: 3 passes, while 3.0 is a floating-point value in
        // JSON and is refused.
        if (v->is_number_integer()) out = v->get<int>();
        else wrong(key, "a whole number");
    }

    void boolean(const char* key, bool& out) {
        const Json* v = lookup(key, false);
        if (!v) return;
        if (v->is_boolean()) out = v->get<bool>();
        else wrong(key, "true or false");
    }

    // A list of at least three numbers, of which the first three are taken.
    void vec(const char* key, Vec3& out, bool required = false) {
        const Json* v = lookup(key, required);
        if (!v) return;
        if (!read_vec(*v, out)) wrong(key, "a list of three numbers");
    }

    // For keys where "not given" differs from a zero vector: `out` stays empty unless a valid list
    // is present.
    void vec(const char* key, std::optional<Vec3>& out) {
        const Json* v = lookup(key, false);
        if (!v) return;
        Vec3 value;
        if (read_vec(*v, value)) out = value;
        else wrong(key, "a list of three numbers");
    }

    void wrong(const char* key, const char* expected) {
        fail(std::string("\"") + key + "\" must be " + expected);
    }

    // Marks the record bad without a report of its own: a nested record has already said why.
    void spoil() { ok_ = false; }

    // Gives messages such as `street.json: plan[3]: "x" must be a number`. Since just the first
    // failure is written, a second mistake in the same record shows up once the first is
    // corrected.
    void fail(const std::string& message) {
        if (!ok_) return;  // one report a record
        ok_ = false;
        problems_.push_back(file_ + ": " + where_ + ": " + message);
    }

private:
    // Absence is an error only for a required key; the caller gets null either way and leaves its
    // output alone.
    const Json* lookup(const char* key, bool required) {
        const Json* v = find(key);
        if (!v && required) fail(std::string("missing \"") + key + "\"");
        return v;
    }

    // The numbers are gathered in `n` and copied at the end, so a list that fails at its third
    // item does not leave `out` half written.
    static bool read_vec(const Json& v, Vec3& out) {
        if (!v.is_array() || v.size() < 3) return false;
        double n[3];
        for (int i = 0; i < 3; ++i) {
            if (!v[i].is_number()) return false;
            n[i] = v[i].get<double>();
            if (!std::isfinite(n[i])) return false;
        }
        out = {n[0], n[1], n[2]};
        return true;
    }

    const Json& object_;
    std::string where_;
    const std::string& file_;
    V1Problems& problems_;
    bool ok_ = true;
};

// Builds the path shown in problems: at("plan", 3) is "plan[3]", and nested calls extend it to
// "plan[3].parts[0]".
std::string at(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Reads the material option keys of `paint` from an object (also a model tree's material).
void read_paint(Record& r, V1PaintOptions& out) {
    // Ranges are not checked at this point, only types. Metalness is capped and opacity clamped
    // later, when the material is made.
    r.number("roughness", out.roughness);
    r.number("metalness", out.metalness);
    r.color("emissive", out.emissive);
    r.number("emissiveIntensity", out.emissive_intensity);
    r.boolean("transparent", out.transparent);
    r.number("opacity", out.opacity);
}

// Returns a part in every case. `form` stays NONE until the last check has passed, so a caller can
// tell a damaged descriptor by its form while the list keeps its length.
V1Part read_part(const Json& json, const std::string& where, const std::string& file, V1Problems& problems) {
    Record r(json, where, file, problems);
    V1Part part;
    if (!r.ok()) return part;
    // The presence of "g" alone decides that this is a shape; its panel keys, if there are some,
    // are then not looked at.
    if (r.find("g")) {
        r.text("g", part.type, true);
        r.vec("p", part.position, true);
        r.vec("s", part.scale, true);
        r.color("c", part.color, true);
        if (const Json* o = r.find("o")) {
            // Nested objects get records of their own so that a problem names the exact place,
            // such as "horizon[2].o.mo".
            Record options(*o, where + ".o", file, problems);
            options.vec("r", part.rotation);
            options.boolean("sh", part.casts_shadow);
            if (const Json* mo = options.find("mo")) {
                Record material(*mo, where + ".o.mo", file, problems);
                V1PaintOptions paint;
                read_paint(material, paint);
                // A failure climbs from the material to the options and from there to the part.
                // Each level is only marked bad, because the innermost record has already reported
                // the cause.
                if (!material.ok()) options.spoil();
                part.paint = paint;
            }
            if (!options.ok()) r.spoil();
        }
        // Set last, after the nested options have had their chance to spoil the record.
        if (r.ok()) part.form = V1Part::Form::SHAPE;
        return part;
    }
    if (!r.find("position")) {
        r.fail("missing \"g\" (a shape) or \"position\" (a panel)");
        return part;
    }
    r.vec("position", part.position, true);
    r.vec("scale", part.scale, true);
    r.vec("rotation", part.rotation);
    const Json* material = r.find("material");
    if (!material) {
        r.fail("missing \"material\"");
    } else if (!material->is_object()) {
        // Tested before the keys are looked up, so the branches below can rely on having an
        // object.
        r.wrong("material", "an object");
    } else if (material->contains("flag")) {
        // The key's presence selects the flag; its value is not read, and a "sign" beside it is
        // ignored.
        part.flag = true;
    } else {
        const auto sign = material->find("sign");
        if (sign == material->end()) r.fail("missing \"material.sign\"");
        else if (!sign->is_array() || sign->empty() || !(*sign)[0].is_string())
            r.wrong("material.sign", "a list whose first item is a text");
        else part.sign_text = (*sign)[0].get<std::string>();
    }
    if (r.ok()) part.form = V1Part::Form::PANEL;
    return part;
}

std::vector<V1Part> read_parts(const Json* list, const std::string& where, const std::string& file,
                               V1Problems& problems) {
    std::vector<V1Part> parts;
    // No list at all is fine and gives no parts and no problem; a value of another type is
    // reported.
    if (!list) return parts;
    if (!list->is_array()) {
        problems.push_back(file + ": " + where + ": must be a list of part descriptors");
        return parts;
    }
    // Exactly one part is added for each item, damaged or not, so index i in the result is index i
    // in the file.
    for (std::size_t i = 0; i < list->size(); ++i) parts.push_back(read_part((*list)[i], at(where, i), file, problems));
    return parts;
}

// Sorts the style's keys by the type of their value, without a list of known names. A new key in
// the data therefore needs no change here, but a number written as a text lands in `style_text`
// and will not be found in `style_number`.
void read_style(Record& r, const Json& p, V1PlanEntry& entry) {
    if (!p.is_object()) {
        r.wrong("p", "an object");
        return;
    }
    for (auto it = p.begin(); it != p.end(); ++it) {
        if (it.value().is_string()) entry.style_text[it.key()] = it.value().get<std::string>();
        else if (it.value().is_number()) entry.style_number[it.key()] = it.value().get<double>();
        else r.wrong(("p." + it.key()).c_str(), "a text or a number");
    }
}

// Returns nothing for an entry whose own keys are damaged. Damage inside its parts does not count
// against it: those parts become NONE and the entry stays.
std::optional<V1PlanEntry> read_entry(const Json& json, const std::string& where, const std::string& file,
                                      V1Problems& problems) {
    Record r(json, where, file, problems);
    if (!r.ok()) return std::nullopt;
    V1PlanEntry e;
    // Read before the rest because later checks depend on it: a "kombi" must have a stripe and a
    // "person" must have a style.
    r.text("kind", e.kind, true);
    r.number("x", e.x, true);
    r.number("z", e.z, true);
    r.number("ry", e.ry);
    r.number("vz", e.vz);
    r.color("stripe", e.stripe, e.kind == "kombi");
    if (const Json* p = r.find("p")) read_style(r, *p, e);
    else if (e.kind == "person") r.fail("missing \"p\"");
    if (const Json* sign = r.find("sign")) {
        if (!sign->is_array()) r.wrong("sign", "a list of texts");
        // For a value that is not a list the loop runs over an empty array, so the report above is
        // the only effect.
        for (const Json& t : sign->is_array() ? *sign : Json::array()) {
            if (t.is_string()) e.sign.push_back(t.get<std::string>());
            else r.wrong("sign", "a list of texts");
        }
    }
    r.text("type", e.type);
    r.number("s", e.s);
    r.number("D", e.depth);
    r.number("W", e.width);
    r.color("band", e.band);
    r.color("wall", e.wall);
    r.color("roof", e.roof);
    r.integer("seed", e.seed);
    // Checked before the parts are read, so a rejected entry does not also fill the problem list
    // with complaints about parts nobody will see.
    if (!r.ok()) return std::nullopt;
    e.parts = read_parts(r.find("parts"), where + ".parts", file, problems);
    return e;
}

// Calls itself for the children of a group. A damaged node returns nothing and its parent group
// goes on without it; at the root the caller loses the whole model.
std::optional<V1ModelNode> read_node(const Json& json, const std::string& where, const std::string& file,
                                     V1Problems& problems) {
    Record r(json, where, file, problems);
    if (!r.ok()) return std::nullopt;
    V1ModelNode node;
    std::string type;
    r.text("type", type);
    // A node of another type, or with none, is treated as a group.
    node.is_mesh = type == "mesh";
    r.vec("position", node.position);
    // A group's rotation is not read, so a "rotation" key on a group has no effect and raises no
    // problem.
    if (node.is_mesh) r.vec("rotation", node.rotation);
    r.vec("scale", node.scale);
    const Json* children = r.find("children");
    if (children && !children->is_array()) r.wrong("children", "a list");
    if (!r.ok()) return std::nullopt;
    if (node.is_mesh) {
        // The first child is the geometry and the second the material, by position; further
        // children of a mesh are ignored. The null test must come first, as a mesh may lack the
        // key altogether.
        if (!children || children->size() < 2) {
            r.fail("a mesh needs its geometry and its material as its first two children");
            return std::nullopt;
        }
        Record geometry((*children)[0], where + ".children[0]", file, problems);
        // The type is only required to be a text. An unknown name passes here and is drawn as the
        // fallback cylinder when the mesh is made.
        geometry.text("type", node.geometry, true);
        if (const Json* args = geometry.find("args")) {
            if (!args->is_array()) geometry.wrong("args", "a list of numbers");
            for (const Json& a : args->is_array() ? *args : Json::array()) {
                if (a.is_number() && std::isfinite(a.get<double>())) node.args.push_back(a.get<double>());
                else geometry.wrong("args", "a list of numbers");
            }
        }
        Record material((*children)[1], where + ".children[1]", file, problems);
        material.color("color", node.color);
        read_paint(material, node.paint);
        // Both children are read before this test, so a mesh with mistakes in its geometry and its
        // material reports both in one go.
        if (!geometry.ok() || !material.ok()) return std::nullopt;
        return node;
    }
    // A group without children is valid and comes out empty.
    for (std::size_t i = 0; children && i < children->size(); ++i) {
        // A damaged child is left out; its siblings still show.
        if (auto child = read_node((*children)[i], at(where + ".children", i), file, problems))
            node.children.push_back(std::move(*child));
    }
    return node;
}

// Null means the problem has been reported and the caller should skip this list only; the other
// lists of the document are still read.
const Json* list_at(const Json& doc, const char* key, const std::string& file, V1Problems& problems) {
    const auto it = doc.find(key);
    if (it == doc.end()) {
        problems.push_back(file + ": missing \"" + key + "\"");
        return nullptr;
    }
    if (!it->is_array()) {
        problems.push_back(file + ": \"" + key + "\" must be a list");
        return nullptr;
    }
    return &*it;
}

std::optional<Json> parse_object(std::string_view text, const std::string& file, V1Problems& problems) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    // Null is the unused parser callback.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back(file + ": not valid JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problems.push_back(file + ": must hold a JSON object");
        return std::nullopt;
    }
    return doc;
}

// Paths read like "obstacles.jump[2][0]": the third look, its first part. A missing list gives no
// looks at all.
std::vector<std::vector<V1Part>> read_models(const Json& obstacles, const char* key, const std::string& file,
                                             V1Problems& problems) {
    std::vector<std::vector<V1Part>> models;
    const std::string where = std::string("obstacles.") + key;
    const Json* list = list_at(obstacles, key, file, problems);
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        // A look that is not a list stays as an empty slot, so later looks keep their variant.
        models.push_back(read_parts(&(*list)[i], at(where, i), file, problems));
    }
    return models;
}

}  // namespace

std::string V1PaintOptions::key() const {
    char buffer[160];
    // The default options give "r0.85 m0 e i0.18 t0 o0.5". The capped metalness is used, so 0.5
    // and 0.9, which look the same once capped at 0.28, share one key. Values that agree to six
    // significant digits share one too.
    std::snprintf(buffer, sizeof buffer, "r%.6g m%.6g e%s i%.6g t%d o%.6g", roughness, capped_metalness(),
                  emissive.c_str(), emissive_intensity, transparent ? 1 : 0, opacity);
    return buffer;
}

V1StreetData parse_street_data(std::string_view text, const std::string& file, V1Problems& problems) {
    V1StreetData data;
    try {
        // Lives only as long as this call. The records point into it, but the result holds copies,
        // so nothing returned depends on it.
        const auto doc = parse_object(text, file, problems);
        if (!doc) return data;
        if (const Json* plan = list_at(*doc, "plan", file, problems)) {
            // A damaged entry is dropped and the later ones move up, so an index into `data.plan`
            // need not match the index in the file or in a problem message.
            for (std::size_t i = 0; i < plan->size(); ++i)
                if (auto entry = read_entry((*plan)[i], at("plan", i), file, problems)) data.plan.push_back(std::move(*entry));
        }
        if (const Json* horizon = list_at(*doc, "horizon", file, problems))
            data.horizon = read_parts(horizon, "horizon", file, problems);
        const auto obstacles = doc->find("obstacles");
        if (obstacles == doc->end() || !obstacles->is_object()) {
            problems.push_back(file + ": \"obstacles\" must be an object with the lists \"jump\" and \"duck\"");
        } else {
            data.jump = read_models(*obstacles, "jump", file, problems);
            data.duck = read_models(*obstacles, "duck", file, problems);
        }
    } catch (const nlohmann::json::exception& e) {
        // Turns an exception thrown by the JSON library while reading values into one more
        // problem; what was read up to then is still returned.
        problems.push_back(file + ": " + e.what());
    }
    return data;
}

V1ItemData parse_item_data(std::string_view text, const std::string& file, V1Problems& problems) {
    V1ItemData data;
    try {
        const auto doc = parse_object(text, file, problems);
        if (!doc) return data;
        if (const Json* food = list_at(*doc, "food", file, problems)) {
            for (std::size_t i = 0; i < food->size(); ++i) {
                Record r((*food)[i], at("food", i), file, problems);
                V1Food item;
                r.text("name", item.name, true);
                r.color("color", item.color, true);
                item.valid = r.ok();
                // A damaged item is replaced by a blank one, not stored half filled. Its slot must
                // remain, because the index is the food variant: dropping item 1 would turn item 2
                // into variant 1.
                data.food.push_back(item.valid ? item : V1Food{});
            }
        }
        if (const Json* risks = list_at(*doc, "risks", file, problems)) {
            for (std::size_t i = 0; i < risks->size(); ++i) {
                const std::string where = at("risks", i);
                Record r((*risks)[i], where, file, problems);
                V1Risk item;
                r.text("name", item.name, true);
                if (const Json* model = r.find("model")) {
                    // A model takes precedence. "shape" and "color" are required only without one,
                    // and are not read when a model is given.
                    item.model = read_node(*model, where + ".model", file, problems);
                    // The node reader has already reported the cause; without this mark the risk
                    // would count as valid with neither a model nor a shape.
                    if (!item.model) r.spoil();
                } else {
                    r.text("shape", item.shape, true);
                    r.color("color", item.color, true);
                }
                item.valid = r.ok();
                data.risks.push_back(item.valid ? std::move(item) : V1Risk{});
            }
        }
    } catch (const nlohmann::json::exception& e) {
        problems.push_back(file + ": " + e.what());
    }
    return data;
}

bool is_hex_color(std::string_view text) {
    // Removes one leading "#" at most. "#61d4f3" leaves six digits and passes; the short form
    // "#fff" leaves three and fails, as does an empty text.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace solvane
