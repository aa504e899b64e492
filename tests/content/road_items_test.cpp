/*
 * Holds the item catalogue to what the course and the runner put on the road. given_looks collects
 * the kind and look pairs they can place, and the first two tests compare that set with the
 * catalogue in both directions. The other tests check that a definition has the texts its role
 * needs, and that lookup falls back sensibly when a look has no entry of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/risk_lessons.h"
#include "content/road_items.h"
#include "domain/course.h"
#include "domain/item_kinds.h"
#include "domain/runner.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Hwindi = TovrinEncounter::Hwindi;

std::string trace(Kind kind, int variant) { return std::string(kind_name(kind)) + " " + std::to_string(variant); }

// lookup answers with a fallback for an unknown look, so getting an item back proves nothing. Only
// an entry carrying the same kind and variant counts as the look's own definition.
bool defines(Kind kind, int variant) {
    const TovrinItem& item = TovrinItems::lookup(kind, variant);
    return item.kind == kind && item.variant == variant;
}

// Every look the course and the runner give, by the rules that give them.
std::set<std::pair<Kind, int>> given_looks() {
    // These looks are fixed rather than drawn, so they are listed by hand. A new fixed look has to
    // be added here before the tests can see it.
    std::set<std::pair<Kind, int>> given = {{Kind::WATER, 0},
                                            {Kind::WATER, TovrinRunner::JET_WATER_VARIANT},
                                            {Kind::BEER_CAN, TovrinCourse::TRAIL_CAN_LOOK},
                                            {Kind::MAGNET, 0},
                                            {Kind::JETPACK, 0},
                                            {Kind::BOUNCE, 0}};
    // Hazard looks come from a draw, so each kind is tried with every r from 0 to 1000. The set
    // swallows the many repeats.
    for (const Kind kind : TovrinCourse::HAZARDS)
        for (int r = 0; r <= 1000; ++r) given.insert({kind, TovrinCourse::variant_for(kind, r, TovrinItems::looks())});
    for (const int v : TovrinItems::looks().of(Kind::FOOD)) given.insert({Kind::FOOD, v});
    return given;
}

TEST(RoadItems, EveryLookTheCourseGivesHasItsOwnDefinition) {
    for (const auto& [kind, variant] : given_looks()) {
        SCOPED_TRACE(trace(kind, variant));
        EXPECT_TRUE(defines(kind, variant));
        const std::string_view name = TovrinItems::lookup(kind, variant).name;
        // The limit counts bytes, so a name with non-ASCII letters reaches 16 sooner than it
        // seems.
        EXPECT_TRUE(!name.empty() && name.size() <= 16) << "fits a card: " << name;
    }
}

// A look added to the catalogue but not to the course's draw would never be seen on the road,
// and one kept off the course must stay off it.
TEST(RoadItems, EveryDefinedLookOfAHazardIsOneTheCourseDraws) {
    const std::set<std::pair<Kind, int>> given = given_looks();
    for (const TovrinItem& item : TovrinItems::all()) {
        // Entries for any look have no single variant to search for. Offers are skipped because
        // their pair can equal an ordinary one: alcohol 0 is a can without an offer and something
        // else with one.
        if (item.variant == TovrinItem::ANY_LOOK || item.offer != Hwindi::NONE) continue;
        SCOPED_TRACE(trace(item.kind, item.variant));
        // The equality works both ways: an on_course look must be drawn, and one not marked so
        // must never be.
        EXPECT_EQ(given.count({item.kind, item.variant}) == 1, item.on_course);
    }
}

// What each role shows needs its words: a pickup its card and sound, an obstacle its advice,
// a risky item a first-meeting card that exists.
TEST(RoadItems, EveryDefinitionCarriesWhatItsRoleShows) {
    for (const TovrinItem& item : TovrinItems::all()) {
        SCOPED_TRACE(std::string(item.name));
        EXPECT_FALSE(item.name.empty());
        // The arm is judged by its offer before its kind's role is consulted, because it is looked
        // up under an ordinary kind, CRATE.
        if (item.offer == Hwindi::REACH) {
            EXPECT_FALSE(item.crash_advice.empty());
            continue;
        }
        switch (item_kind(item.kind).role) {
            case ItemRole::PICKUP:
            case ItemRole::POWER_UP:
                EXPECT_FALSE(item.outcome.empty());
                EXPECT_FALSE(item.sound.empty());
                // A tint of 0 means none, and only power-ups may have one, so a tinted plain
                // pickup fails too.
                EXPECT_EQ(item.tint != 0, item_kind(item.kind).role == ItemRole::POWER_UP);
                break;
            case ItemRole::OBSTACLE: EXPECT_FALSE(item.crash_advice.empty()); break;
            case ItemRole::RISKY:
                // This must be an ASSERT, since the next line dereferences the pointer.
                ASSERT_NE(TovrinRiskLessons::of(item.kind, item.variant, item.offer), nullptr) << item.lesson;
                EXPECT_EQ(TovrinRiskLessons::of(item.kind, item.variant, item.offer)->id, item.lesson);
                break;
        }
    }
}

// One past the highest look the catalogue gives a kind, so the case stays a missing look
// whatever looks are added.
int past_last_look(Kind kind) {
    // The kind needs at least one registered look, as the maximum of an empty list cannot be read.
    // Looks 0, 3 and 9 would give 10.
    const std::vector<int>& looks = TovrinItems::looks().of(kind);
    return *std::max_element(looks.begin(), looks.end()) + 1;
}

TEST(RoadItems, LooksTheCatalogueLacksShowTheirKindAndArmsTheirOffer) {
    struct Case {
        Kind kind;
        int variant;
        Hwindi offer;
        const char* name;
    };
    // An offer outranks the look: alcohol 0 is "Beer Can" alone but "Alcohol offer" with BEER.
    // Without an offer, an unknown look such as alcohol 9, or even -1 for food, takes the name of
    // its kind.
    for (const Case& c : {Case{Kind::WATER, 0, Hwindi::NONE, "Water Bottle"}, {Kind::WATER, 1, Hwindi::NONE, "Water Bottle"},
                          {Kind::WATER, 99, Hwindi::NONE, "Water Bottle"}, {Kind::VAPE, 0, Hwindi::NONE, "Vape"},
                          {Kind::VAPE, 17, Hwindi::NONE, "Vape"}, {Kind::JETPACK, 3, Hwindi::NONE, "Sky Jet"},
                          {Kind::ALCOHOL, 0, Hwindi::NONE, "Beer Can"}, {Kind::BEER_CAN, 0, Hwindi::NONE, "Beer Can"},
                          {Kind::ALCOHOL, 9, Hwindi::NONE, "Alcohol"},
                          {Kind::DRUG, past_last_look(Kind::DRUG), Hwindi::NONE, "Drugs"},
                          {Kind::FOOD, past_last_look(Kind::FOOD), Hwindi::NONE, "Healthy Food"}, {Kind::FOOD, -1, Hwindi::NONE, "Healthy Food"},
                          {Kind::ALCOHOL, 0, Hwindi::BEER, "Alcohol offer"},
                          {Kind::DRUG, 0, Hwindi::PACKET, "Unsafe substance offer"},
                          {Kind::CRATE, 0, Hwindi::REACH, "Reaching arm"}}) {
        SCOPED_TRACE(trace(c.kind, c.variant));
        EXPECT_EQ(TovrinItems::lookup(c.kind, c.variant, c.offer).name, c.name);
    }
}

}  // namespace
}  // namespace solvane
