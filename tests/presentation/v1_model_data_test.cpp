/*
 * Feeds small JSON documents to the street and item parsers and checks both the data returned and
 * the messages added to the problem list passed in. Whole documents must leave that list empty.
 * Damage must stay local: a bad part or catalogue entry keeps its index as an empty or invalid
 * placeholder, a bad plan entry is dropped, and a document that cannot be read gives an empty
 * plan. No two documents share a problem list, so a count belongs to one parse. Paint options are
 * also checked alone, for their defaults and for the key that tells them apart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "presentation/world/v1_model_data.h"

namespace solvane {
namespace {

// Both texts must occur in the same message. A place named in one problem and a key named in
// another do not count as a match.
bool mentions(const V1Problems& problems, const std::string& a, const std::string& b) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find(a) != std::string::npos && p.find(b) != std::string::npos;
    });
}

// A bare member without braces or commas, so a test must put a comma before it and close the
// object after it.
constexpr const char* OBSTACLES = R"("obstacles": {"jump": [], "duck": []})";

TEST(V1ModelData, ReadsBothDescriptorForms) {
    V1Problems problems;
    // Two entries use the short keys and two the long ones. The short form keeps its rotation,
    // paint and shadow under "o", while the long form has "rotation" beside "position".
    const auto data = parse_street_data(std::string(R"({"plan": [], "horizon": [
        {"g": "roof", "p": [1, 2, 3], "s": [4, 5, 6], "c": "#aabbcc",
         "o": {"r": [0.1, 0.2, 0.3], "mo": {"roughness": 0.4, "metalness": 0.9}, "sh": true}},
        {"g": "box", "p": [0, 0, 0], "s": [1, 1, 1], "c": "a0b0c0"},
        {"position": [7, 8, 9], "scale": [2, 1, 1], "material": {"sign": ["TUCK SHOP", "ignored"]}},
        {"position": [0, 1, 0], "scale": [1, 1, 1], "rotation": [0, 1.5, 0], "material": {"flag": 1}}],)") +
                                              OBSTACLES + "}",
                                          "street.json", problems);
    // The streamed message is evaluated only when the check fails, which means there is at least
    // one problem, so front() does not run on an empty list here.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(data.horizon.size(), 4u);
    const V1Part& roof = data.horizon[0];
    EXPECT_EQ(roof.form, V1Part::Form::SHAPE);
    EXPECT_EQ(roof.type, "roof");
    EXPECT_DOUBLE_EQ(roof.position.z, 3.0);
    EXPECT_DOUBLE_EQ(roof.scale.y, 5.0);
    ASSERT_TRUE(roof.rotation.has_value());
    EXPECT_DOUBLE_EQ(roof.rotation->z, 0.3);
    ASSERT_TRUE(roof.paint.has_value());
    EXPECT_DOUBLE_EQ(roof.paint->roughness, 0.4);
    // The document asks for 0.9, which is over the cap, so the capped reading is 0.28.
    EXPECT_DOUBLE_EQ(roof.paint->capped_metalness(), 0.28);
    EXPECT_TRUE(roof.casts_shadow);
    // Without "o" the optional fields stay empty instead of holding defaults. The colour of this
    // entry also has no leading #, and that form is accepted without a problem.
    const V1Part& plain = data.horizon[1];
    EXPECT_FALSE(plain.rotation.has_value());
    EXPECT_FALSE(plain.paint.has_value());
    EXPECT_FALSE(plain.casts_shadow);
    EXPECT_EQ(data.horizon[2].form, V1Part::Form::PANEL);
    // Only the first element of the "sign" list becomes the text. The second is passed over and
    // adds no problem.
    EXPECT_EQ(data.horizon[2].sign_text, "TUCK SHOP");
    EXPECT_FALSE(data.horizon[2].flag);
    EXPECT_TRUE(data.horizon[3].flag);
    EXPECT_DOUBLE_EQ(data.horizon[3].rotation->y, 1.5);
}

TEST(V1ModelData, PaintDefaultsAndKeys) {
    const V1PaintOptions d;
    EXPECT_DOUBLE_EQ(d.roughness, 0.85);
    EXPECT_DOUBLE_EQ(d.metalness, 0.0);
    EXPECT_TRUE(d.emissive.empty());
    EXPECT_DOUBLE_EQ(d.emissive_intensity, 0.18);
    EXPECT_FALSE(d.transparent);
    EXPECT_DOUBLE_EQ(d.opacity, 0.5);

    // Changing one option must change the key, while two objects left at their defaults must agree
    // on it.
    V1PaintOptions rough = d;
    rough.roughness = 0.4;
    EXPECT_EQ(V1PaintOptions{}.key(), d.key());
    EXPECT_NE(rough.key(), d.key());
    // Two metalness values above the cap make the same material.
    V1PaintOptions a = d, b = d;
    // Both values are over 0.28, so the key has to be built from the capped metalness. A key made
    // from the raw 0.5 and 0.9 would differ.
    a.metalness = 0.5;
    b.metalness = 0.9;
    EXPECT_EQ(a.key(), b.key());
}

TEST(V1ModelData, ReadsModelTrees) {
    V1Problems problems;
    const auto items = parse_item_data(R"({"food": [{"name": "Apple", "color": "#d8443a"}], "risks": [
        {"name": "Street Pills", "model": {"type": "group", "position": [0, 1, 0], "scale": [2, 2, 2], "children": [
            {"type": "mesh", "position": [1, 0, 0], "rotation": [0, 0.5, 0], "scale": [1, 2, 1], "children": [
                {"type": "boxGeometry", "args": [2, 1, 0.5]},
                {"type": "MeshStandardMaterial", "color": "#112233", "metalness": 0.9, "transparent": true}]},
            {"type": "mesh", "children": [{"type": "sphereGeometry", "args": [0.1, 8, 4]}, {"type": "x"}]}]}},
        {"name": "Glass", "shape": "glass", "color": "#8e2338"}]})",
                                       "items.json", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(items.risks.size(), 2u);
    ASSERT_TRUE(items.risks[0].model.has_value());
    // A mesh lists its geometry and material as children in the JSON, but they end up in the
    // fields of the mesh node itself: geometry, args, color and paint. The group's children remain
    // nodes of their own.
    const V1ModelNode& group = *items.risks[0].model;
    EXPECT_FALSE(group.is_mesh);
    EXPECT_DOUBLE_EQ(group.scale.x, 2.0);
    ASSERT_EQ(group.children.size(), 2u);
    const V1ModelNode& box = group.children[0];
    EXPECT_TRUE(box.is_mesh);
    EXPECT_EQ(box.geometry, "boxGeometry");
    EXPECT_EQ(box.args, (std::vector<double>{2, 1, 0.5}));
    EXPECT_EQ(box.color, "#112233");
    EXPECT_TRUE(box.paint.transparent);
    EXPECT_DOUBLE_EQ(box.paint.capped_metalness(), 0.28);
    EXPECT_DOUBLE_EQ(box.rotation->y, 0.5);
    EXPECT_EQ(group.children[1].color, "#FFFFFF");  // a material without a colour is white
    // The material of this mesh had the type "x" and still raised no problem, so a material is not
    // recognised by one fixed type name.
    EXPECT_FALSE(group.children[1].rotation.has_value());
    EXPECT_EQ(items.risks[1].shape, "glass");
    EXPECT_FALSE(items.risks[1].model.has_value());
}

// Each damaged document names the file and the key once, and everything else still loads.
TEST(V1ModelData, DamagedStreetRecordsAreReportedAndLeftOut) {
    struct Case {
        const char* name;
        std::string part;   // replaces the second part of the first entry
        std::string where;  // expected in the one problem
        std::string key;
    };
    // The path leads to the object that holds the bad value, so an error in the options ends in
    // ".o" or ".o.mo". The sign case differs: its path stops at the part and the key is the dotted
    // "material.sign". A record with the keys of neither form is reported under "g".
    const std::vector<Case> cases = {
        {"scale as text", R"({"g": "box", "p": [0, 0, 0], "s": "big", "c": "#ffffff"})", "plan[0].parts[1]", "\"s\""},
        {"missing colour", R"({"g": "box", "p": [0, 0, 0], "s": [1, 1, 1]})", "plan[0].parts[1]", "\"c\""},
        {"bad colour", R"({"g": "box", "p": [0, 0, 0], "s": [1, 1, 1], "c": "pink"})", "plan[0].parts[1]", "\"c\""},
        {"short position", R"({"g": "box", "p": [0, 0], "s": [1, 1, 1], "c": "#ffffff"})", "plan[0].parts[1]", "\"p\""},
        {"type a number", R"({"g": 3, "p": [0, 0, 0], "s": [1, 1, 1], "c": "#ffffff"})", "plan[0].parts[1]", "\"g\""},
        {"rotation as text", R"({"g": "box", "p": [0, 0, 0], "s": [1, 1, 1], "c": "#ffffff", "o": {"r": "x"}})",
         "plan[0].parts[1].o", "\"r\""},
        {"roughness as text",
         R"({"g": "box", "p": [0, 0, 0], "s": [1, 1, 1], "c": "#ffffff", "o": {"mo": {"roughness": "soft"}}})",
         "plan[0].parts[1].o.mo", "\"roughness\""},
        {"panel without material", R"({"position": [0, 0, 0], "scale": [1, 1, 1]})", "plan[0].parts[1]", "\"material\""},
        {"sign not a list", R"({"position": [0, 0, 0], "scale": [1, 1, 1], "material": {"sign": "SHOP"}})",
         "plan[0].parts[1]", "material.sign"},
        {"neither form", R"({"colour": "#ffffff"})", "plan[0].parts[1]", "\"g\""},
        {"not an object", R"(42)", "plan[0].parts[1]", "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V1Problems problems;
        // The damaged part sits between two whole ones and a further entry follows, which shows
        // that reading goes on after the error. The house has no "parts" at all, and that is
        // allowed: it must not add a second problem.
        const auto data = parse_street_data(R"({"plan": [{"kind": "shop", "x": -14, "z": 3, "parts": [
                {"g": "box", "p": [0, 1, 0], "s": [6, 3, 9], "c": "#e2c35d"}, )" +
                                                c.part + R"(,
                {"g": "box", "p": [0, 3, 0], "s": [6, 1, 9], "c": "#8e4a3a"}]},
              {"kind": "house", "x": 14, "z": -3}], "horizon": [], )" +
                                                OBSTACLES + "}",
                                            "street.json", problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(mentions(problems, "street.json: " + c.where, c.key)) << problems.front();
        ASSERT_EQ(data.plan.size(), 2u);
        ASSERT_EQ(data.plan[0].parts.size(), 3u);  // the damaged part keeps its place
        EXPECT_EQ(data.plan[0].parts[0].form, V1Part::Form::SHAPE);
        // One bad option, such as a rotation given as text, empties the whole part. It is not
        // drawn with that option left out.
        EXPECT_EQ(data.plan[0].parts[1].form, V1Part::Form::NONE);
        EXPECT_EQ(data.plan[0].parts[2].form, V1Part::Form::SHAPE);
    }
}

TEST(V1ModelData, DamagedDocumentsGiveEmptyDataAndOneProblem) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // The cases cover an empty text, a document cut off early, a root that is not an object, and a
    // number beyond the range of a double, which ends near 1.8e308.
    for (const Case& c : std::vector<Case>{{"", "not valid JSON"},
                                           {"{\"plan\": [", "not valid JSON"},
                                           {"[1, 2]", "must hold a JSON object"},
                                           {"{\"plan\": 1e999}", ""}}) {
        SCOPED_TRACE(c.text);
        V1Problems problems;
        const auto data = parse_street_data(c.text, "street.json", problems);
        EXPECT_TRUE(data.plan.empty());
        ASSERT_FALSE(problems.empty());
        EXPECT_TRUE(mentions(problems, "street.json", c.problem)) << problems.front();
    }
}

TEST(V1ModelData, DamagedPlanEntriesAreLeftOut) {
    V1Problems problems;
    const auto data = parse_street_data(R"({"plan": [
        {"kind": "shop", "z": 3},
        {"kind": "kombi", "x": 6, "z": 3},
        {"kind": "person", "x": 9, "z": 1, "p": {"body": "female", "t": 0.4, "act": ["Walk"]}},
        {"kind": "person", "x": 9, "z": 1, "vz": 1.2, "p": {"body": "male", "t": 0.4, "act": "Walk"}},
        {"kind": "stall", "x": 9, "z": 1, "seed": 1.5}],
        "horizon": [], "obstacles": {"jump": [[], 7], "duck": []}})",
                                        "street.json", problems);
    // Four of the five plan entries are damaged, and one look under "jump" is a number where a
    // list belongs: 4 + 1 = 5. A fractional seed counts as damage too.
    EXPECT_EQ(problems.size(), 5u);
    EXPECT_TRUE(mentions(problems, "plan[0]", "\"x\""));
    EXPECT_TRUE(mentions(problems, "plan[1]", "\"stripe\""));
    EXPECT_TRUE(mentions(problems, "plan[2]", "\"p.act\""));
    EXPECT_TRUE(mentions(problems, "plan[4]", "\"seed\""));
    EXPECT_TRUE(mentions(problems, "obstacles.jump[1]", "list"));
    // Unlike parts, bad plan entries leave no placeholder. The one survivor was plan[3] in the
    // document and is now plan[0], so the indices in the messages refer to the document, not to
    // the result.
    ASSERT_EQ(data.plan.size(), 1u);
    // The members of "p" are split by type: texts go to style_text and numbers to style_number.
    EXPECT_EQ(data.plan[0].style_text.at("act"), "Walk");
    EXPECT_DOUBLE_EQ(data.plan[0].style_number.at("t"), 0.4);
    EXPECT_DOUBLE_EQ(data.plan[0].vz, 1.2);
    EXPECT_EQ(data.jump.size(), 2u);  // the damaged look keeps its variant's slot, empty
}

TEST(V1ModelData, DamagedCatalogueEntriesKeepTheirSlots) {
    V1Problems problems;
    const auto items = parse_item_data(R"({"food": [{"name": "Apple", "color": "#d8443a"}, {"name": "Pear", "color": 5},
        {"color": "#ffffff"}, {"name": "Banana", "color": "#f2d34f"}], "risks": [
        {"name": "Can", "shape": "tallcan"},
        {"name": "Packet", "model": {"type": "mesh", "children": [{"type": "boxGeometry", "args": [1, "x", 1]}, {}]}},
        {"name": "Bag", "model": {"type": "group", "children": [{"type": "mesh", "children": []},
            {"type": "mesh", "children": [{"type": "boxGeometry"}, {"color": "#00ff00"}]}]}},
        {"name": "Glass", "shape": "glass", "color": "#8e2338"}]})",
                                       "items.json", problems);
    // Two foods and three risks each give one problem. The path of a model error goes down through
    // the tree to the child that caused it.
    EXPECT_EQ(problems.size(), 5u);
    EXPECT_TRUE(mentions(problems, "items.json: food[1]", "\"color\""));
    EXPECT_TRUE(mentions(problems, "items.json: food[2]", "\"name\""));
    EXPECT_TRUE(mentions(problems, "items.json: risks[0]", "\"color\""));
    EXPECT_TRUE(mentions(problems, "risks[1].model.children[0]", "\"args\""));
    EXPECT_TRUE(mentions(problems, "risks[2].model.children[0]", "geometry"));
    // Entries are looked up by position, so a bad one has to stay. If Pear and the nameless entry
    // were removed, Banana would move from index 3 to 1 and another food's look would be drawn.
    ASSERT_EQ(items.food.size(), 4u);
    EXPECT_FALSE(items.food[1].valid);
    EXPECT_TRUE(items.food[3].valid);
    EXPECT_EQ(items.food[3].name, "Banana");
    ASSERT_EQ(items.risks.size(), 4u);
    EXPECT_FALSE(items.risks[0].valid);
    // The root of this model is itself a mesh, so its bad geometry leaves nothing to draw and the
    // entry is invalid. The next entry has a group as its root and loses just one of its two
    // children.
    EXPECT_FALSE(items.risks[1].valid);
    EXPECT_TRUE(items.risks[2].valid);  // a group keeps the children that are whole
    EXPECT_EQ(items.risks[2].model->children.size(), 1u);
    EXPECT_EQ(items.risks[3].name, "Glass");
}

}  // namespace
}  // namespace solvane
