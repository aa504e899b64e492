/*
 * Pins down the generated course: the exact rows of stored seeds, the formulas for speed,
 * clearance and reachability, and the rules that rows keep over many seeds. A course is built from
 * a seed and a set of looks and then yields rows by number, either as plain items or as a section
 * that also carries the safe lane, the centre and the end. The long tests walk the rows in order,
 * because many rules relate a row to the one before it. An item's id modulo 24 tells which slot of
 * its row it fills, and several checks rely on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "content/road_items.h"
#include "domain/course.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Hwindi = TovrinEncounter::Hwindi;

// Turns a row into one line of text, so that rows compare as strings and a failure shows both in
// full. Positions are rounded to six decimals, which makes smaller differences invisible to the
// tests that use it.
std::string describe(const std::vector<TovrinEncounter>& items) {
    std::string text;
    for (const TovrinEncounter& e : items) {
        char part[96];
        std::snprintf(part, sizeof part, "%s%d:%d:%d:%.6f:%d:%d", text.empty() ? "" : " ", e.id,
                      static_cast<int>(e.kind), e.lane, e.at, e.variant, static_cast<int>(e.hwindi));
        text += part;
    }
    return text;
}

// Keeps whatever is not a pickup, in row order. A hwindi's reaching arm is an item of its own, so
// a kombi with an arm counts as two hazards.
std::vector<TovrinEncounter> hazards_of(const TovrinSection& section) {
    std::vector<TovrinEncounter> hazards;
    for (const TovrinEncounter& e : section.items) {
        if (!e.is_pickup()) hazards.push_back(e);
    }
    return hazards;
}

// A stored seed's course may never change: id:kind:lane:at:variant:hwindi of the first rows.
TEST(Course, GoldenRows) {
    // In the first entry, 3:9:0:24.817685:23:0 is id 3, kind 9, lane 0, about 24.8 m along, look
    // 23 and no hwindi. Items stand in order of distance, not of id, so id 1 comes last in that
    // row. Kind and hwindi are written as enum numbers, so reordering either enum breaks these
    // strings.
    struct Case { std::int64_t seed; std::vector<std::string> rows; };
    const Case cases[] = {
        {1,
         {"3:9:0:24.817685:23:0 4:0:0:28.022824:0:0 5:0:0:30.805595:0:0 6:0:0:33.880966:0:0 1:8:-1:35.004143:1:0",
          "27:0:-1:64.734942:0:0 28:0:-1:67.154592:0:0 29:9:-1:71.005248:10:0 30:0:-1:73.657658:0:0 25:1:0:77.682986:2:0",
          "51:0:1:102.757836:0:0 52:0:1:104.805790:0:0 53:9:1:107.469566:9:0 49:10:0:112.423164:2:0 "
          "50:2:-1:115.666560:0:0"}},
        {42,
         {"3:0:0:30.510882:0:0 4:9:0:32.812888:11:0 5:0:0:35.827737:0:0 1:1:-1:41.942536:2:0",
          "27:9:-1:71.285435:26:0 28:0:-1:73.992843:0:0 29:0:-1:76.112143:0:0 25:4:0:85.086172:0:0",
          "51:9:0:115.755027:10:0 52:0:0:118.758576:0:0 53:0:0:120.935867:0:0 49:3:-1:126.070917:0:0 "
          "50:2:1:129.785376:1:0"}},
        {2026,
         {"3:9:-1:34.302236:26:0 4:0:-1:36.540862:0:0 5:0:-1:38.895664:0:0 1:4:0:47.425858:0:0",
          "27:0:-1:79.598429:0:0 28:0:-1:81.932453:0:0 29:9:-1:84.831195:3:0 25:2:0:90.529895:0:0",
          "51:0:-1:116.622284:0:0 52:9:-1:120.138734:6:0 53:0:-1:122.772161:0:0 54:0:-1:126.172358:0:0 "
          "55:0:-1:129.961849:0:0 49:4:0:130.473728:8:0"}},
    };
    for (const Case& c : cases) {
        TovrinCourse course(c.seed, TovrinItems::looks());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << c.seed << " row " << i);
            EXPECT_EQ(describe(course.row(static_cast<int>(i))), c.rows[i]);
        }
    }
}

TEST(Course, SpeedCurve) {
    // The expected speeds rise by 0.031 per metre up to 200 m and by 0.011 after that, up to a cap
    // of 23.5. Impairment adds 1.2 under the same cap: at 700 m, 22.5 + 1.2 = 23.7 becomes 23.5.
    struct Case { double distance; double speed; double impaired; };
    for (const Case& c : {Case{0, 10.8, 12.0}, {100, 13.9, 15.1}, {200, 17.0, 18.2}, {400, 19.2, 20.4},
                          {600, 21.4, 22.6}, {700, 22.5, 23.5}, {800, 23.5, 23.5}, {5000, 23.5, 23.5}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(TovrinCourse::speed_at(c.distance, false), c.speed, 1e-9);
        EXPECT_NEAR(TovrinCourse::speed_at(c.distance, true), c.impaired, 1e-9);
    }
    // These pairs find the metre where the cap takes hold: 17 + 0.011 × 590 = 23.49 at 790 m, but
    // 23.501 at 791 m. The extra 1.2 moves that point forward to 682 m. Leaving out the second
    // argument has to mean unimpaired, or the first check would fail.
    EXPECT_LT(TovrinCourse::speed_at(790.0), 23.5);
    EXPECT_EQ(TovrinCourse::speed_at(791.0), 23.5);
    EXPECT_LT(TovrinCourse::speed_at(681.0, true), 23.5);
    EXPECT_EQ(TovrinCourse::speed_at(682.0, true), 23.5);
}

TEST(Course, Clearance) {
    TovrinEncounter kombi(1, Kind::KOMBI, 1, 100.0);
    // The offer is set before make_reach is called, because the arm is made from this kombi. The
    // two then have very different clearances, 2.03 and 0.55.
    kombi.hwindi = Hwindi::BEER;
    struct Case { TovrinEncounter item; double clearance; };
    for (const Case& c : {Case{{1, Kind::CRATE, 0, 10.0}, 0.65}, {{1, Kind::BAR, 0, 10.0}, 0.65},
                          {{1, Kind::VAPE, 0, 10.0}, 0.65}, {{1, Kind::WATER, 0, 10.0}, 0.71},
                          {{1, Kind::JETPACK, 0, 10.0}, 0.71}, {{1, Kind::PUDDLE, 0, 10.0}, 0.93},
                          {kombi, 2.03}, {kombi.make_reach(21), 0.55}}) {
        SCOPED_TRACE(kind_name(c.item.kind));
        EXPECT_NEAR(TovrinCourse::clearance(c.item), c.clearance, 1e-12);
    }
}

TEST(Course, ReachabilityTest) {
    TovrinSection prior;
    prior.end = 1000.0;  // far enough for the capped speed of 23.5 m/s
    // Starting from the left lane makes lane 0 one change away and lane 1 two, which is what
    // needed(1) and needed(2) stand for.
    prior.safe = -1;
    struct Case { int to_lane; double crate_at; int crate_lane; bool reachable; };
    // The crate's zone starts at at − 0.65; the window needed is 0.58 s plus 0.232 s per lane crossed.
    auto needed = [&](int lanes) { return prior.end + 23.5 * (0.58 + lanes * (2.1 / 13.8 + 0.08)) + 0.65; };
    // With these numbers one lane needs the crate at about 1019.74 m and two lanes at about
    // 1025.19 m. The cases stand 5 cm to either side, so a small change in the timing flips one of
    // them.
    const double one_lane = needed(1);
    const double two_lanes = needed(2);
    // The last case puts the crate at 400 m, behind the prior row's end at 1000 m. It must be
    // refused even though the runner would not have to change lane.
    for (const Case& c : {Case{0, one_lane + 0.05, 1, true}, {0, one_lane - 0.05, 1, false},
                          {1, two_lanes + 0.05, 0, true}, {1, two_lanes - 0.05, 0, false},
                          {-1, 400.0, -1, false}}) {
        SCOPED_TRACE(testing::Message() << "lane " << c.to_lane << " at " << c.crate_at);
        const std::vector<TovrinEncounter> hazards{{1, Kind::CRATE, c.crate_lane, c.crate_at}};
        EXPECT_EQ(TovrinCourse::reachable(prior, c.to_lane, hazards), c.reachable);
    }
}

TEST(Course, CratesAndBarsAlwaysFitAnAction) {
    // The sweep runs past 791 m, where speed stops rising, so the action is tried at speeds from
    // the slowest to the capped one. Puddles and kombis must be refused at every distance.
    for (double at = 0.0; at <= 1000.0; at += 2.5) {
        SCOPED_TRACE(at);
        EXPECT_TRUE(TovrinCourse::action_fits({1, Kind::CRATE, 0, at}));
        EXPECT_TRUE(TovrinCourse::action_fits({1, Kind::BAR, 0, at}));
        EXPECT_FALSE(TovrinCourse::action_fits({1, Kind::PUDDLE, 0, at}));
        EXPECT_FALSE(TovrinCourse::action_fits({1, Kind::KOMBI, 0, at}));
    }
}

TEST(Course, HazardLooks) {
    struct Case { Kind kind; std::int64_t r; int variant; };
    // The draw r is not the look itself: r = 5 gives a crate look 2, and successive values of r
    // swap a bar between 1 and 0. Large values must still land on a registered look, as r = 1000
    // does for alcohol and drugs. Changing this mapping also changes the rows of stored seeds.
    const Case cases[] = {
        {Kind::ALCOHOL, 0, 11},  {Kind::ALCOHOL, 2, 0},  {Kind::ALCOHOL, 5, 2},    {Kind::ALCOHOL, 1000, 5},
        {Kind::DRUG, 0, 15},     {Kind::DRUG, 7, 9},    {Kind::DRUG, 1000, 9}, {Kind::DRUG, 4, 17},   {Kind::CRATE, 0, 0},
        {Kind::CRATE, 5, 2},     {Kind::BAR, 0, 1},      {Kind::BAR, 1, 0},        {Kind::BAR, 2, 1},
        {Kind::KOMBI, 7, 3},     {Kind::BEER_CAN, 3, 1}, {Kind::CANNABIS, 3, 14},  {Kind::PUDDLE, 3, 0},
        {Kind::VAPE, 999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kind_name(c.kind) << " r " << c.r);
        EXPECT_EQ(TovrinCourse::variant_for(c.kind, c.r, TovrinItems::looks()), c.variant);
    }
}

// The course knows no look of its own: a look handed to it is drawn, one left out never is.
TEST(Course, DrawsOnlyTheLooksItIsHanded) {
    // Two of the looks, 40 and 41, are made up for this test, so drawing them shows that the
    // course uses the set it was given and no list of its own.
    TovrinLooks looks;
    for (const auto& [kind, look] : {std::pair{Kind::ALCOHOL, 3}, {Kind::ALCOHOL, 40}, {Kind::CRATE, 2},
                                     {Kind::FOOD, 7}, {Kind::FOOD, 41}})
        looks.add(kind, look);
    std::set<std::pair<Kind, int>> seen;
    TovrinCourse course(9, looks);
    for (int n = 0; n < 300; ++n)
        for (const TovrinEncounter& e : course.row(n))
            if (!e.is_hwindi_reach() && (e.kind == Kind::ALCOHOL || e.kind == Kind::CRATE || e.kind == Kind::FOOD))
                seen.insert({e.kind, e.variant});
    const std::set<std::pair<Kind, int>> handed = {
        {Kind::ALCOHOL, 3}, {Kind::ALCOHOL, 40}, {Kind::CRATE, 2}, {Kind::FOOD, 7}, {Kind::FOOD, 41}};
    // Equality checks both halves at once: a look outside the set would be extra, and one that is
    // never drawn would be missing. The 300 rows have to be enough for each of the five to turn
    // up.
    EXPECT_EQ(seen, handed);
}

TEST(Course, SameRowsWhateverTheOrderOfRequests) {
    TovrinCourse one_by_one(77, TovrinItems::looks());
    std::vector<std::string> rows;
    for (int i = 0; i < 60; ++i) rows.push_back(describe(one_by_one.row(i)));
    TovrinCourse far_first(77, TovrinItems::looks());
    // Row 59 is generated first and the rows are then read backwards, so a row that depended on
    // when it was asked for would differ from the forward pass.
    far_first.ensure(59);
    for (int i = 59; i >= 0; --i) EXPECT_EQ(describe(far_first.row(i)), rows[static_cast<std::size_t>(i)]) << i;
}

TEST(Course, ForgottenRowsComeBackUnchanged) {
    TovrinCourse course(5, TovrinItems::looks());
    const std::string row3 = describe(course.row(3));
    const double lead3 = course.lead_distance(3);
    course.ensure(80);
    // Row 3 has been dropped by now, so the next lines make the course produce it again. The count
    // stays at 81, rows 0 to 80, because bringing back an old row is not progress along the
    // course.
    course.forget_before(70);
    EXPECT_EQ(describe(course.row(3)), row3);
    EXPECT_EQ(course.lead_distance(3), lead3);
    EXPECT_EQ(course.generated_rows(), 81);
}

TEST(Course, RowsHandOutCopies) {
    TovrinCourse course(3, TovrinItems::looks());
    std::vector<TovrinEncounter> row = course.row(0);
    // Marking an item done changes only the caller's row; the course must answer the next request
    // with the item untouched.
    row[0].done = true;
    EXPECT_FALSE(course.row(0)[0].done);
}

// Every row of many seeds keeps a lane that a hazy runner at the raised speed can reach in time.
TEST(Course, EveryRowKeepsAReachableLane) {
    int rows_checked = 0;
    for (std::int64_t seed = 1; seed <= 50; ++seed) {
        TovrinCourse course(seed, TovrinItems::looks());
        // Row 0 is measured against a default section, which stands for the start of the run. Each
        // later row is measured against the real one before it, so prior must be updated at the
        // end of every pass.
        TovrinSection prior;
        for (int n = 0; n < 220; ++n, ++rows_checked) {
            const TovrinSection row = course.section(n);
            const std::vector<TovrinEncounter> hazards = hazards_of(row);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " row " << n);
            ASSERT_FALSE(hazards.empty());
            // Only the row's own safe lane is tested, starting from the safe lane of the prior
            // row. That links the rows into one path that can be run from start to finish.
            ASSERT_TRUE(TovrinCourse::reachable(prior, row.safe, hazards));
            ASSERT_GE(row.end, prior.end);
            // Neighbouring rows never share a main kind. The first row is also eased: one hazard,
            // 34 to 48 m out, and neither a kombi nor a drug.
            ASSERT_NE(row.kind, prior.kind);
            if (n == 0) {
                ASSERT_GE(row.center, 34.0);
                ASSERT_LE(row.center, 48.0);
                ASSERT_EQ(hazards.size(), 1u);
                ASSERT_NE(row.kind, static_cast<int>(Kind::KOMBI));
                ASSERT_NE(row.kind, static_cast<int>(Kind::DRUG));
            }
            for (std::size_t i = 1; i < row.items.size(); ++i) ASSERT_LE(row.items[i - 1].at, row.items[i].at);
            for (const TovrinEncounter& e : row.items) {
                // Each row owns the 23 ids between two multiples of 24, so ids never clash across
                // rows: row 2 has 49 to 71. Both bounds are strict, which leaves the multiples
                // themselves unused.
                ASSERT_GT(e.id, n * 24);
                ASSERT_LT(e.id, (n + 1) * 24);
                if (e.kind == Kind::BEER_CAN) {
                    // Look 0 belongs to cans lying in a mixed trail. A can in slot 1 is the row's
                    // own hazard and keeps look 1, even when the trail is mixed.
                    ASSERT_EQ(e.variant, row.mixed_trail && e.id % 24 != 1 ? 0 : 1);
                }
                if (e.id % 24 >= 3 && e.id % 24 <= 7) {
                    ASSERT_EQ(e.lane, row.safe);  // the water trail
                }
            }
            prior = row;
        }
    }
    EXPECT_GE(rows_checked, 10000);
}

TEST(Course, RowRules) {
    // The rules below are conditional and would pass silently if such rows never came up. The
    // counters prove at the end that each case occurred often enough among the 8000 rows.
    int mixed_rows = 0, hwindi_rows = 0, second_hazards = 0;
    for (std::int64_t seed = 1; seed <= 40; ++seed) {
        TovrinCourse course(seed, TovrinItems::looks());
        bool previous_mixed = false;
        for (int n = 0; n < 200; ++n) {
            const TovrinSection row = course.section(n);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " row " << n);
            const std::vector<TovrinEncounter> hazards = hazards_of(row);
            if (row.mixed_trail) {
                ++mixed_rows;
                ASSERT_GE(n, 3);
                // Two mixed trails never follow each other, so previous_mixed is cleared for each
                // seed and updated on every row.
                ASSERT_FALSE(previous_mixed);
            }
            previous_mixed = row.mixed_trail;
            for (const TovrinEncounter& e : row.items) {
                if (e.id % 24 == 9) {
                    ASSERT_GE(n, 2);  // food rewards start at row 2
                }
            }
            const bool has_arm = std::any_of(hazards.begin(), hazards.end(),
                                             [](const TovrinEncounter& e) { return e.is_hwindi_reach(); });
            if (has_arm) {
                ++hwindi_rows;
                ASSERT_EQ(hazards.size(), 2u);
                // Items are sorted by distance, so either the kombi or its arm may come first.
                const TovrinEncounter& kombi = hazards[0].kind == Kind::KOMBI ? hazards[0] : hazards[1];
                ASSERT_EQ(kombi.kind, Kind::KOMBI);
                ASSERT_NE(kombi.hwindi, Hwindi::NONE);
                // With a safe lane that is not the middle, this puts the kombi in the opposite
                // outer lane: safe -1 means a kombi in lane 1.
                ASSERT_EQ(kombi.lane, -row.safe);
                ASSERT_NE(row.safe, 0);
                ASSERT_GE(kombi.at, 120.0);
            } else if (!row.mixed_trail && hazards.size() == 2) {
                ++second_hazards;
                ASSERT_NE(hazards[0].kind, hazards[1].kind);
            }
        }
    }
    EXPECT_GT(mixed_rows, 50);
    EXPECT_GT(hwindi_rows, 10);
    EXPECT_GT(second_hazards, 100);
}

TEST(Course, PowerUpSchedule) {
    for (std::int64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        TovrinCourse course(seed, TovrinItems::looks());
        // The schedule is read before any row is requested, so these are the first drawn distances
        // that the placed power-ups are compared with below.
        const double first_regular = course.next_regular_boost;
        const double first_jet = course.next_sky_jet;
        const bool magnet_first = course.next_regular_is_magnet;
        ASSERT_GE(first_regular, 450.0);
        ASSERT_LE(first_regular, 650.0);
        ASSERT_GE(first_jet, 2400.0);
        ASSERT_LE(first_jet, 3100.0);

        std::vector<TovrinEncounter> powers;
        std::vector<double> centres;
        for (int n = 0; n < 400; ++n) {
            const TovrinSection row = course.section(n);
            centres.push_back(row.center);
            for (const TovrinEncounter& e : row.items) {
                if (!e.is_powerup()) continue;
                ASSERT_EQ(e.lane, row.safe);
                ASSERT_EQ(e.id, n * 24 + 20);
                ASSERT_DOUBLE_EQ(e.at, row.center + 10.0);
                powers.push_back(e);
            }
        }
        ASSERT_GE(powers.size(), 4u);
        // The gap of 220 m holds between any two neighbours, a jet and a regular power-up
        // included.
        for (std::size_t i = 1; i < powers.size(); ++i) ASSERT_GE(powers[i].at - powers[i - 1].at, 220.0);

        // The first regular power-up stands at the first row whose centre + 10 reaches the drawn distance.
        const TovrinEncounter& first = powers.front();
        ASSERT_NE(first.kind, Kind::JETPACK);
        ASSERT_EQ(first.kind, magnet_first ? Kind::MAGNET : Kind::BOUNCE);
        ASSERT_GE(first.at, first_regular);
        // Power-ups sit 10 m past a row's centre, so a drawn 500 m is met by the first centre at
        // 490 m or more. The loop stops there, which shows that no suitable row was passed over.
        for (double centre : centres) {
            if (centre + 10.0 >= first_regular) {
                ASSERT_DOUBLE_EQ(centre + 10.0, first.at);
                break;
            }
        }
        // WATER is not a power-up, so the first comparison cannot match by accident.
        Kind last_regular = Kind::WATER;
        bool saw_jet = false;
        for (const TovrinEncounter& p : powers) {
            if (p.kind == Kind::JETPACK) {
                if (!saw_jet) {
                    ASSERT_GE(p.at, first_jet);
                }
                saw_jet = true;
                // Jets are stepped over without touching last_regular, so the alternation carries
                // on across them: magnet, jet, bounce. Only the first jet is held to first_jet,
                // since that draw says nothing about later ones.
                continue;
            }
            ASSERT_NE(p.kind, last_regular);  // they alternate
            last_regular = p.kind;
        }
        ASSERT_TRUE(saw_jet);
    }
}

}  // namespace
}  // namespace solvane
