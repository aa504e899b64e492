#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/road_items.h"
#include "domain/course.h"
#include "presentation/world/art.h"
#include "presentation/world/v1_models.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
namespace fs = std::filesystem;

const std::string BUILD_DIR = SOLVANE_TEST_BUILD_DIR;
const std::string SOURCE_DIR = SOLVANE_TEST_SOURCE_DIR;

// The game reads the copies in the build's asset folder, beside the generated textures.
class V1ShippedData : public ::testing::Test {
protected:
    void SetUp() override { problems_before_ = models.problems().size(); }
    TovrinArt art;
    V1Models models{art, BUILD_DIR};
    std::size_t problems_before_ = 0;
};

// Every look the course can draw for a hazard, from its own rule, and every food it gives.
TEST_F(V1ShippedData, EveryVariantTheCourseGivesHasAnEntry) {
    const V1ItemData& items = models.item_data();
    const V1StreetData& street = models.street_data();
    for (const int v : TovrinItems::looks().of(Kind::FOOD)) {
        SCOPED_TRACE(v);
        ASSERT_LT(v, static_cast<int>(items.food.size()));
        EXPECT_TRUE(items.food[v].valid);
    }
    std::set<std::pair<Kind, int>> given = {{Kind::BEER_CAN, TovrinCourse::TRAIL_CAN_LOOK}};
    for (const Kind kind : TovrinCourse::HAZARDS)
        for (int r = 0; r <= 1000; ++r) given.insert({kind, TovrinCourse::variant_for(kind, r, TovrinItems::looks())});
    for (const auto& [kind, v] : given) {
        SCOPED_TRACE(std::string(kind_name(kind)) + " " + std::to_string(v));
        ASSERT_GE(v, 0);
        if (kind == Kind::CRATE) {
            ASSERT_LT(v, static_cast<int>(street.jump.size()));
            EXPECT_FALSE(street.jump[v].empty());
        } else if (kind == Kind::BAR) {
            ASSERT_LT(v, static_cast<int>(street.duck.size()));
            EXPECT_FALSE(street.duck[v].empty());
        } else if (TovrinEncounter(1, kind, 0, 0.0).is_choice() && kind != Kind::VAPE) {
            ASSERT_LT(v, static_cast<int>(items.risks.size()));
            EXPECT_TRUE(items.risks[v].valid);
        }
    }
    for (const auto* looks : {&street.jump, &street.duck})
        for (const auto& look : *looks)
            for (const V1Part& part : look) EXPECT_EQ(part.form, V1Part::Form::SHAPE);
    EXPECT_EQ(models.problems().size(), problems_before_) << models.problems().back();
}

TEST_F(V1ShippedData, FoodNamesAreDistinct) {
    std::set<std::string> names;
    for (const V1Food& f : models.item_data().food) EXPECT_TRUE(names.insert(f.name).second) << f.name;
}

// Nothing that costs points is drawn as a prize: no part of a risky item glows.
TEST_F(V1ShippedData, NoRiskyItemGlows) {
    int trees = 0;
    for (const V1Risk& r : models.item_data().risks) {
        if (!r.model) continue;
        ++trees;
        std::vector<const V1ModelNode*> open = {&*r.model};
        while (!open.empty()) {
            const V1ModelNode* node = open.back();
            open.pop_back();
            EXPECT_TRUE(node->paint.emissive.empty()) << r.name << ": " << node->geometry;
            for (const V1ModelNode& child : node->children) open.push_back(&child);
        }
    }
    EXPECT_GT(trees, 0);
}

// The span in x of every mesh corner under a node: how wide it stands across a view along −z.
void span_in_x(const Node& node, const glm::mat4& parent, float& low, float& high) {
    const glm::mat4 world = parent * node.local_matrix();
    if (node.kind() == Node::Kind::MESH)
        for (const glm::vec3& p : static_cast<const MeshInstance&>(node).mesh->positions) {
            const float x = (world * glm::vec4(p, 1.0f)).x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
    for (const auto& child : node.children()) span_in_x(*child, world, low, high);
}

TEST_F(V1ShippedData, RiskyItemsShowABroadSideHoweverTheyTurn) {
    // Road views turn about the vertical: a flat packet seen edge-on is a sliver from the run.
    for (const V1Risk& r : models.item_data().risks) {
        if (!r.model) continue;
        Node root;
        Node* turn = root.add<Node>();
        models.model_tree(turn, *r.model);
        float narrowest = 1e9f, widest = 0.0f;
        for (int step = 0; step < 24; ++step) {
            turn->rotation.y = 3.14159265f * float(step) / 24.0f;
            float low = 1e9f, high = -1e9f;
            span_in_x(root, glm::mat4(1.0f), low, high);
            const float width = high - low;
            narrowest = std::min(narrowest, width);
            widest = std::max(widest, width);
        }
        EXPECT_GT(narrowest, 0.45f * widest) << r.name;
    }
}

TEST_F(V1ShippedData, TheStreetHasEveryKindOfEntry) {
    std::set<std::string> kinds;
    for (const V1PlanEntry& e : models.street_data().plan) kinds.insert(e.kind);
    for (const char* kind : {"shop", "stall", "person", "kombi"}) EXPECT_TRUE(kinds.count(kind)) << kind;
    EXPECT_FALSE(models.street_data().horizon.empty());
}

// Every sign a part or an entry names has its texture, and so does the one the street swaps in.
TEST_F(V1ShippedData, EverySignTextHasItsTexture) {
    const std::string folder = models.asset_file("");
    std::set<std::string> texts = {"SIMVA HARDWARE"};
    auto collect = [&](const std::vector<V1Part>& parts) {
        for (const V1Part& p : parts)
            if (p.form == V1Part::Form::PANEL && !p.flag) texts.insert(p.sign_text);
    };
    const V1StreetData& street = models.street_data();
    for (const V1PlanEntry& e : street.plan) {
        collect(e.parts);
        for (const std::string& s : e.sign) texts.insert(s);
        if (e.kind == "shop") {
            // The sign rails frame the panel that carries the shop's own sign.
            ASSERT_FALSE(e.sign.empty());
            EXPECT_TRUE(std::any_of(e.parts.begin(), e.parts.end(),
                                    [&](const V1Part& p) { return p.sign_text == e.sign[0]; }))
                << e.sign[0];
            ASSERT_GE(e.parts.size(), 4u);  // the awning is the fourth part
        }
    }
    collect(street.horizon);
    for (const auto* looks : {&street.jump, &street.duck})
        for (const auto& look : *looks) collect(look);
    EXPECT_GE(texts.size(), 10u);
    for (const std::string& text : texts) {
        const std::string file = folder + "sign_" + V1Models::sign_key(text) + ".png";
        EXPECT_TRUE(fs::exists(file)) << text << " has no " << file;
    }
    for (const char* name : {"road-handheld", "earth", "pave", "flag"})
        EXPECT_TRUE(fs::exists(folder + name + ".png")) << name;
}

// The generator makes the same bytes on every run.
TEST_F(V1ShippedData, TexturesAreRegeneratedByteForByte) {
    const std::string font = SOLVANE_LETTERING_FONT;
    const fs::path out = fs::temp_directory_path() / ("v1_textures_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(out);
    const std::string command = BUILD_DIR + "/solvane-texture-gen --street " + SOURCE_DIR +
                                "/assets/v1/street.json --font '" + font + "' --out " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& file : fs::directory_iterator(out)) {
        std::ifstream a(file.path(), std::ios::binary), b(models.asset_file(file.path().filename().string()), std::ios::binary);
        const std::string fresh((std::istreambuf_iterator<char>(a)), {});
        const std::string built((std::istreambuf_iterator<char>(b)), {});
        EXPECT_EQ(fresh, built) << file.path().filename();
        ++compared;
    }
    fs::remove_all(out);
    EXPECT_GE(compared, 14);
}

// Each entry of the art is the look of one definition of the catalogue, which names it: the
// names in the file are there for whoever edits it, and must not drift from the catalogue's.
TEST_F(V1ShippedData, EveryEntryIsTheLookOfADefinitionOfTheSameName) {
    const V1ItemData& items = models.item_data();
    struct List {
        ItemArt art;
        std::vector<std::string> names;
    };
    List foods{ItemArt::FOOD, {}}, risks{ItemArt::RISK, {}};
    for (const V1Food& f : items.food) foods.names.push_back(f.name);
    for (const V1Risk& r : items.risks) risks.names.push_back(r.name);
    for (const List& list : {foods, risks}) {
        std::set<int> defined;
        for (const TovrinItem& item : TovrinItems::all()) {
            if (item.art != list.art || item.variant == TovrinItem::ANY_LOOK) continue;
            SCOPED_TRACE(std::string(item.name));
            defined.insert(item.variant);
            ASSERT_LT(item.variant, static_cast<int>(list.names.size())) << "a definition without its art";
            EXPECT_EQ(list.names[std::size_t(item.variant)], item.name);
        }
        for (int v = 0; v < static_cast<int>(list.names.size()); ++v)
            EXPECT_TRUE(defined.count(v)) << list.names[std::size_t(v)] << ": art without a definition";
    }
}

TEST(V1Models, SignKeys) {
    struct Case {
        const char* text;
        const char* key;
    };
    for (const Case& c : {Case{"TAKEAWAYS: SADZA & STEW", "takeaways__sadza___stew"}, {"PHONE REPAIRS", "phone_repairs"},
                          {"Phone Repairs", "phone_repairs"}, {"PHONE-REPAIRS", "phone_repairs"},
                          {"snake_case_9", "snake_case_9"}, {"", ""}, {"CAF\xc3\x89", "caf__"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(V1Models::sign_key(c.text), c.key);
    }
}

// A missing file is reported once, however often the empty cache is asked again, and loads
// as soon as the file is there.
TEST(V1Models, MissingFileIsReportedOnceAndRetried) {
    const fs::path root = fs::temp_directory_path() / "v1_models_missing";
    fs::remove_all(root);
    fs::create_directories(root / "assets/v1");
    TovrinArt art;
    V1Models models(art, root.string());
    const std::size_t before = models.problems().size();
    EXPECT_TRUE(models.item_data().food.empty());
    EXPECT_TRUE(models.item_data().food.empty());
    EXPECT_TRUE(models.item_data().risks.empty());
    ASSERT_EQ(models.problems().size(), before + 1);
    EXPECT_NE(models.problems().back().find("items.json"), std::string::npos);

    std::ofstream(root / "assets/v1/items.json") << R"({"food": [{"name": "Apple", "color": "#d8443a"},
        {"name": "Pear", "color": "#c8d84a"}], "risks": []})";
    ASSERT_EQ(models.item_data().food.size(), 2u);
    EXPECT_EQ(models.item_data().food[1].name, "Pear");
    EXPECT_EQ(models.problems().size(), before + 1);
    fs::remove_all(root);
}

}  // namespace
}  // namespace solvane
