/*
 * Exercises the operations that change a profile: settling runs, spending, buying, choosing, quiz
 * answers, and merging or queueing results. Each works on a ProfileWorld with files held in memory
 * and a clock the test sets; a starting state that play would take long to reach is written to
 * disk before loading. The tests check the returned flag, the document in memory and often the
 * document a new start would read. Two rules recur: an operation repeated with the same id reports
 * success without paying again, and a refused one leaves the balance as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/daily_quiz.h"
#include "profile_test_support.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

using Document = TovrinProfile::Document;
using testing::ProfileWorld;

const std::string RUN_A = "00000000000000000000000000000001";
const std::string RUN_B = "00000000000000000000000000000002";

// Pads with zeros to 32 characters, so run_id(1) is the same id as RUN_A and run_id(2) the same as
// RUN_B. The number must not be negative, as the sign would end up behind the zeros.
std::string run_id(int n) {
    std::string id = std::to_string(n);
    return std::string(32 - id.size(), '0') + id;
}

class Ledger : public ::testing::Test {
protected:
    // A profile whose document is `edit`ed on disk before loading.
    std::unique_ptr<TovrinProfile> open_with(const std::function<void(Document&)>& edit,
                                             const std::string& path = testing::GUEST) {
        Document document = testing::fresh_document();
        edit(document);
        world.files.disk[path] = document.dump();
        auto profile = world.open(path);
        // An empty warning shows that the edited document itself was loaded, and not a replacement
        // for one that could not be read.
        EXPECT_EQ(profile->warning(), "");
        return profile;
    }
    // What the next start would read.
    Document on_disk(const std::string& path = testing::GUEST) {
        // A path with no file yields an empty text here, which does not parse, so the result is a
        // null document that differs from any real profile.
        return TovrinProfile::parse_valid(world.files.disk[path]).value_or(Document());
    }
    ProfileWorld world;
};

TEST_F(Ledger, SettleCountsARunOnce) {
    auto profile = world.open();
    ASSERT_TRUE(profile->settle(RUN_A, 14, 1234, false, 65432, 77, 2));
    // The repeat returns true because the run is in the books, not because it was booked again.
    // The receipt checked below, finish/ followed by the run id, marks it as settled.
    ASSERT_TRUE(profile->settle(RUN_A, 14, 1234, false, 65432, 77, 2));
    EXPECT_EQ(profile->water(), 14);
    ASSERT_EQ(ProfileDocumentSeam::document(*profile)["runs"].size(), 1u);
    // Comparing text rather than values also fixes the order of the keys and the notation of the
    // numbers in a stored run.
    EXPECT_EQ(ProfileDocumentSeam::document(*profile)["runs"][0].dump(),
              R"({"id":"00000000000000000000000000000001","score":1234,"water":14,"assisted":false,)"
              R"("duration_ms":65432,"pending":false,"rules":2,"seed":77})");
    EXPECT_EQ(profile->counter("league_best"), 1234);
    EXPECT_EQ(profile->run_status(RUN_A), "recorded");
    EXPECT_EQ(profile->run_status(RUN_B), "");
    EXPECT_EQ(ProfileDocumentSeam::document(*profile)["receipts"], Document::array({"finish/" + RUN_A}));
    EXPECT_EQ(on_disk(), ProfileDocumentSeam::document(*profile));
}

TEST_F(Ledger, SettleMarksOnlyRankableMemberRunsPending) {
    struct Case { bool member; std::int64_t duration_ms; bool pending; };
    // Pending needs a member profile and a duration from 1 to 3'600'000 ms, both ends included.
    // Runs outside that are still settled, just as recorded.
    for (const Case& c : {Case{false, 60000, false}, {true, 0, false}, {true, 1, true}, {true, 3'600'000, true},
                          {true, 3'600'001, false}}) {
        SCOPED_TRACE(::testing::Message() << c.member << " " << c.duration_ms);
        ProfileWorld fresh;
        auto profile = fresh.open(c.member ? testing::MEMBER : testing::GUEST);
        ASSERT_TRUE(profile->settle(RUN_A, 1, 10, false, c.duration_ms));
        EXPECT_EQ(profile->run_status(RUN_A), c.pending ? "pending" : "recorded");
    }
}

TEST_F(Ledger, SettleRaisesTheBestOfItsRulesAndFlag) {
    struct Case { bool assisted; int rules; const char* field; };
    // Rules 2 lead to the league counters, 3 to power and 0 to unified. A number with no counters
    // of its own, here 9, falls back to league.
    for (const Case& c : {Case{false, 2, "league_best"}, {true, 2, "league_assisted_best"}, {false, 3, "power_best"},
                          {true, 3, "power_assisted_best"}, {false, 0, "unified_best"}, {true, 0, "unified_assisted_best"},
                          {false, 9, "league_best"}}) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(TovrinProfile::best_field(c.assisted, c.rules), c.field);
        ProfileWorld fresh;
        auto profile = fresh.open();
        ASSERT_TRUE(profile->settle(RUN_A, 0, 500, c.assisted, 1000, 1, c.rules));
        EXPECT_EQ(profile->counter(c.field), 500);
        // Needs a second id: with RUN_A the call would be taken for a repeat, and the best would
        // stay at 500 for the wrong reason.
        ASSERT_TRUE(profile->settle(RUN_B, 0, 400, c.assisted, 1000, 1, c.rules));
        EXPECT_EQ(profile->counter(c.field), 500) << "a lower score keeps the best";
        EXPECT_EQ(profile->counter("best"), 0) << "the old counters never move";
        EXPECT_EQ(profile->counter("assisted_best"), 0);
    }
}

TEST_F(Ledger, HistoryTrimsToFiftyButKeepsPendingRuns) {
    auto guest = world.open();
    for (int i = 0; i < 51; ++i) ASSERT_TRUE(guest->settle(run_id(i), 0, i, false, 1000));
    EXPECT_EQ(ProfileDocumentSeam::document(*guest)["runs"].size(), 50u);
    // Runs 0 to 50 make 51, so the oldest one goes and run 1 moves to the front.
    EXPECT_EQ(ProfileDocumentSeam::document(*guest)["runs"][0]["id"], run_id(1));

    ProfileWorld member_world;
    auto member = member_world.open(testing::MEMBER);
    // Only run 0 has a duration that can be ranked, so it alone is pending. Trimming works from
    // the oldest end and stops there; it does not skip ahead to drop run 1.
    for (int i = 0; i < 51; ++i) ASSERT_TRUE(member->settle(run_id(i), 0, i, false, i == 0 ? 1000 : 0));
    EXPECT_EQ(ProfileDocumentSeam::document(*member)["runs"].size(), 51u) << "the oldest is pending, so nothing is dropped";
    ASSERT_TRUE(member->acknowledge(run_id(0)));
    // Trimming happens when a run is settled. This one brings the list to 52, and with run 0 no
    // longer pending, the two oldest are dropped at once.
    ASSERT_TRUE(member->settle(run_id(51), 0, 1, false, 0));
    EXPECT_EQ(ProfileDocumentSeam::document(*member)["runs"].size(), 50u) << "once submitted, the backlog trims";
}

TEST_F(Ledger, ReceiptsKeepTheNewest256) {
    auto profile = open_with([](Document& d) {
        for (int i = 0; i < 256; ++i) d["receipts"].push_back("finish/" + run_id(i));
    });
    // The new receipt would be number 257, so the one for run 0 goes and the rest move up by one
    // place. A practice run uses the same finish/ receipts as a ranked one.
    ASSERT_TRUE(profile->settle_practice(run_id(999), 5));
    const Document& receipts = ProfileDocumentSeam::document(*profile)["receipts"];
    ASSERT_EQ(receipts.size(), 256u);
    EXPECT_EQ(receipts[0], "finish/" + run_id(1));
    EXPECT_EQ(receipts[255], "finish/" + run_id(999));
}

TEST_F(Ledger, SpendRewind) {
    auto empty = open_with([](Document& d) { d["stopwatches"] = 0; });
    EXPECT_FALSE(empty->spend_rewind(RUN_A));

    auto paid = open_with([](Document& d) {
        d["stopwatches"] = 0;
        // The receipt alone makes the next call succeed: it is looked up before the balance
        // counts, so a run that has paid can rewind with no stopwatches left.
        d["receipts"].push_back("rewind/" + RUN_A);
    });
    EXPECT_TRUE(paid->spend_rewind(RUN_A)) << "already paid for this run";
    EXPECT_EQ(paid->stopwatches(), 0);

    auto profile = world.open();
    // The profile stored so far has no stopwatches. Emptying the disk makes the next open start a
    // new one with 10, and two calls for the same run then leave 9.
    world.files.disk.clear();
    profile = world.open();
    ASSERT_TRUE(profile->spend_rewind(RUN_A));
    ASSERT_TRUE(profile->spend_rewind(RUN_A));
    EXPECT_EQ(profile->stopwatches(), 9);
}

TEST_F(Ledger, Buy) {
    // The prices are the catalogue's: ozi_pello 500, the guardian none in water, hydro_sneakers 350.
    struct Case { const char* what; std::int64_t water; std::string item; bool hero; bool ok; std::int64_t left; };
    // The price must be covered in full: 500 less 500 leaves 0, while 499 buys nothing. The flag
    // selects the catalogue, so a hero's id is unknown among gear and the other way round. Buying
    // an owned hero succeeds free of charge.
    const Case cases[] = {
        {"owned hero costs nothing", 100, "ravu", true, true, 100},
        {"no water price", 50000, "guardian", true, false, 50000},
        {"one short", 499, "ozi_pello", true, false, 499},
        {"exactly enough", 500, "ozi_pello", true, true, 0},
        {"unknown hero", 5000, "nobody", true, false, 5000},
        {"gear", 400, "hydro_sneakers", false, true, 50},
        {"gear one short", 349, "hydro_sneakers", false, false, 349},
        {"a hero is no gear", 5000, "ozi_pello", false, false, 5000},
        {"unknown gear", 300, "ravu", false, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.files.disk.clear();
        auto profile = open_with([&](Document& d) { d["water"] = c.water; });
        EXPECT_EQ(profile->buy(c.item, c.hero), c.ok);
        EXPECT_EQ(profile->water(), c.left);
        const Document& list = ProfileDocumentSeam::document(*profile)[c.hero ? "owned" : "gear"];
        // The item is in the list exactly when the purchase succeeded. That also fits the hero
        // owned from the start, who was there before the call.
        EXPECT_EQ(std::find(list.begin(), list.end(), Document(c.item)) != list.end(), c.ok);
        EXPECT_EQ(on_disk(), ProfileDocumentSeam::document(*profile));
    }
}

// The gallery's progress is written as any change is, and a hero staged twice is owned once.
TEST_F(Ledger, StagedProgressIsSavedWhole) {
    auto profile = world.open();
    TovrinProfile::Staged progress;
    progress.water = 3120;
    // Zero is a value to store here and must not be mistaken for a field left unset, which would
    // keep the 10 stopwatches of a new profile.
    progress.stopwatches = 0;
    progress.league_best = 9000;
    progress.hero = "veska";
    ASSERT_TRUE(profile->stage(progress));
    ASSERT_TRUE(profile->stage(progress));
    auto reopened = world.open();
    EXPECT_EQ(reopened->water(), 3120);
    EXPECT_EQ(reopened->stopwatches(), 0);
    EXPECT_EQ(reopened->ranked_best(false), 9000);
    EXPECT_EQ(reopened->selected_hero(), "veska");
    const Document& owned = ProfileDocumentSeam::document(*reopened)["owned"];
    EXPECT_EQ(std::count(owned.begin(), owned.end(), Document("veska")), 1);
    EXPECT_EQ(on_disk(), ProfileDocumentSeam::document(*profile));

    TovrinProfile::Staged nothing;
    ASSERT_TRUE(profile->stage(nothing));
    EXPECT_EQ(profile->water(), 3120) << "what is left unset stays";
}

TEST_F(Ledger, SelectHeroAndPreferences) {
    auto profile = world.open();
    // Only owned heroes can be selected, and a new profile does not own this one.
    EXPECT_FALSE(profile->select_hero("lirae"));
    EXPECT_TRUE(profile->select_hero("kito_lan"));
    EXPECT_EQ(profile->selected_hero(), "kito_lan");
    EXPECT_TRUE(profile->select_hero("kito_lan")) << "selecting the selected hero is fine";

    Document prefs = ProfileDocumentSeam::document(*profile)["prefs"];
    prefs["sound"] = false;
    prefs["music_volume"] = 1.7;
    ASSERT_TRUE(profile->update_preferences(Preferences(prefs)));
    EXPECT_EQ(ProfileDocumentSeam::document(*profile)["prefs"]["sound"], false);
    EXPECT_EQ(ProfileDocumentSeam::document(*profile)["prefs"]["music_volume"], 1.0) << "in force as any later start will read it";
    // A missing switch is not filled in with a default. The whole update is refused, as the same
    // gap in a stored document would be, and the preferences in force stay.
    prefs.erase("haptics");
    EXPECT_FALSE(profile->update_preferences(Preferences(prefs)));
    EXPECT_EQ(ProfileDocumentSeam::document(*profile)["prefs"]["haptics"], true);
}

TEST_F(Ledger, RankedBestIgnoresTheOldCounters) {
    auto profile = open_with([](Document& d) {
        d["unified_best"] = 900;
        d["league_best"] = 1200;
        d["power_best"] = 300;
        d["best"] = 5000;
        d["power_assisted_best"] = 700;
    });
    // The result is the highest of the three ranked counters for that flag: 1200 out of 900, 1200
    // and 300. The 5000 in best does not take part.
    EXPECT_EQ(profile->ranked_best(false), 1200);
    EXPECT_EQ(profile->ranked_best(true), 700);
}

TEST_F(Ledger, QueueGuestRun) {
    ProfileWorld guest_world;
    auto guest = guest_world.open();
    ASSERT_TRUE(guest->settle(RUN_A, 9, 1500, true, 60000, 4, 3));
    const Document record = ProfileDocumentSeam::completed_run(*guest, RUN_A);
    // An unknown run gives an empty object, which queueing refuses a few lines below.
    EXPECT_EQ(ProfileDocumentSeam::completed_run(*guest, RUN_B), Document::object());

    EXPECT_FALSE(ProfileDocumentSeam::queue_guest_run(*guest, record)) << "only a member profile queues runs";
    auto member = world.open(testing::MEMBER);
    EXPECT_FALSE(ProfileDocumentSeam::queue_guest_run(*member, Document::object()));
    Document endless = record;
    // One millisecond above the longest duration that can be ranked.
    endless["duration_ms"] = 3'600'001;
    EXPECT_FALSE(ProfileDocumentSeam::queue_guest_run(*member, endless));
    Document unrealistic = record;
    // A stored run may carry such a score and still be readable, so queueing needs its own check
    // before it raises a counter.
    unrealistic["score"] = 5e12;
    EXPECT_FALSE(ProfileDocumentSeam::queue_guest_run(*member, unrealistic)) << "no best may pass its limit";

    ASSERT_TRUE(ProfileDocumentSeam::queue_guest_run(*member, record));
    // The repeat succeeds but adds no second record, so a caller may safely ask again after an
    // uncertain result.
    ASSERT_TRUE(ProfileDocumentSeam::queue_guest_run(*member, record));
    EXPECT_EQ(ProfileDocumentSeam::document(*member)["runs"].size(), 1u);
    EXPECT_EQ(member->run_status(RUN_A), "pending");
    // The record was made with rules 3 and the assisted flag, and it raises the same counter here
    // that settling it would.
    EXPECT_EQ(member->counter("power_assisted_best"), 1500);
    EXPECT_EQ(member->water(), 0) << "the guest profile already had the water";
    EXPECT_TRUE(ProfileDocumentSeam::document(*member)["receipts"].empty());

    Document without_rules = record;
    without_rules["id"] = RUN_B;
    // Without rules the record counts as league, the fallback used for unknown rules as well.
    without_rules.erase("rules");
    without_rules["assisted"] = false;
    ASSERT_TRUE(ProfileDocumentSeam::queue_guest_run(*member, without_rules));
    EXPECT_EQ(member->counter("league_best"), 1500);
}

TEST_F(Ledger, Acknowledge) {
    auto member = world.open(testing::MEMBER);
    // There is no such run yet, and acknowledging it fails rather than passing silently.
    EXPECT_FALSE(member->acknowledge(RUN_A));
    ASSERT_TRUE(member->settle(RUN_A, 0, 10, false, 1000));
    ASSERT_TRUE(member->acknowledge(RUN_A));
    EXPECT_EQ(member->run_status(RUN_A), "recorded");
    EXPECT_EQ(on_disk(testing::MEMBER), ProfileDocumentSeam::document(*member));
}

TEST_F(Ledger, InputsStayOnlyUntilTheServerHasTheRun) {
    auto member = world.open(testing::MEMBER);
    ASSERT_TRUE(member->settle(RUN_A, 2, 300, false, 20000, 7, 2, "40J 1200C"));
    ASSERT_TRUE(member->settle(RUN_B, 1, 100, false, 0, 8, 2, "0E"));  // too short to rank: not pending
    // The saved file is checked, as pending inputs have to survive a restart until the run is
    // acknowledged.
    EXPECT_EQ(on_disk(testing::MEMBER)["runs"][0]["inputs"], "40J 1200C");
    ASSERT_TRUE(member->acknowledge(RUN_A));
    EXPECT_FALSE(on_disk(testing::MEMBER)["runs"][0].contains("inputs"));
    // The newest run keeps its inputs until the next settles, so Join & Rank can take them along.
    EXPECT_EQ(ProfileDocumentSeam::completed_run(*member, RUN_B)["inputs"], "0E");
    // RUN_B is not pending and only kept its inputs for being the newest. Settling another run
    // takes that place away from it.
    ASSERT_TRUE(member->settle(run_id(3), 1, 100, false, 0, 9, 2, "0E"));
    EXPECT_FALSE(ProfileDocumentSeam::completed_run(*member, RUN_B).contains("inputs"));

    ProfileWorld guest_world;
    auto guest = guest_world.open();
    ASSERT_TRUE(guest->settle(RUN_A, 9, 1500, false, 60000, 4, 2, "3600E"));
    EXPECT_TRUE(guest->carry_run(RUN_B).empty());
    EXPECT_FALSE(member->queue_carried_run(guest->carry_run(RUN_B))) << "nothing to carry";
    ASSERT_TRUE(member->queue_carried_run(guest->carry_run(RUN_A)));
}

TEST_F(Ledger, DamagedInputsCostOnlyThemselves) {
    // Inputs of the wrong type or of excessive length are dropped on loading. The run they belong
    // to stays, and so does the run after it, unlike a fault in a required field, which refuses
    // the whole document.
    for (const Document& inputs : {Document(17), Document::array({"40J"}), Document(std::string(200'000, '1'))}) {
        SCOPED_TRACE(inputs.dump().substr(0, 20));
        auto profile = open_with([&](Document& d) {
            d["runs"].push_back({{"id", RUN_A}, {"score", 5}, {"water", 1}, {"assisted", false},
                                 {"duration_ms", 900}, {"pending", true}, {"inputs", inputs}});
            d["runs"].push_back({{"id", RUN_B}, {"score", 6}, {"water", 1}, {"assisted", false},
                                 {"duration_ms", 900}, {"pending", true}});  // as the game wrote runs before
        });
        ASSERT_EQ(ProfileDocumentSeam::document(*profile)["runs"].size(), 2u);
        EXPECT_FALSE(ProfileDocumentSeam::document(*profile)["runs"][0].contains("inputs"));
        EXPECT_EQ(profile->run_status(RUN_B), "pending");
    }
}

TEST_F(Ledger, SettlePractice) {
    auto profile = world.open();
    ASSERT_TRUE(profile->settle_practice(RUN_A, 12));
    ASSERT_TRUE(profile->settle_practice(RUN_A, 12));
    EXPECT_EQ(profile->water(), 12);
    EXPECT_TRUE(ProfileDocumentSeam::document(*profile)["runs"].empty());
    EXPECT_EQ(profile->ranked_best(false), 0);
    // Practice and ranked runs share one receipt per id, so this call reports success without
    // adding its 5 water or a run.
    EXPECT_TRUE(profile->settle(RUN_A, 5, 100, false)) << "the same run id is already settled";
    EXPECT_EQ(profile->water(), 12);
}

TEST_F(Ledger, MergeBests) {
    auto profile = world.open(testing::MEMBER);
    // Only an entry with a true or false flag and a numeric score counts. The 250000 is capped at
    // 108000, and 812.9 loses its fraction to become 812. The score given as text, the flag "yes",
    // the bare 7 and the entry without a flag are passed over, and -40 raises nothing.
    const Document entries = Document::parse(R"([{"assisted":false,"score":250000},{"assisted":true,"score":"900"},
        {"assisted":"yes","score":5},{"assisted":true,"score":812.9},7,{"score":1},{"assisted":true,"score":-40}])");
    profile->merge_bests(entries, 0);
    EXPECT_EQ(profile->counter("unified_best"), 108000);
    EXPECT_EQ(profile->counter("unified_assisted_best"), 812);
    EXPECT_EQ(on_disk(testing::MEMBER), ProfileDocumentSeam::document(*profile));

    // Restarting empties the list of file steps, so the check below sees only what the following
    // merges do. An empty list means that they did not touch the files at all.
    world.files.restart();
    profile->merge_bests(entries, 0);
    profile->merge_bests(Document::parse(R"([{"assisted":false,"score":10}])"), 0);
    profile->merge_bests(Document::object(), 0);
    EXPECT_TRUE(world.files.steps.empty()) << "nothing raised, nothing written";
}

TEST_F(Ledger, DailyQuiz) {
    const std::int64_t today = TovrinDailyQuiz::local_day(static_cast<std::time_t>(world.clock.now));
    auto profile = open_with([&](Document& d) { d["water"] = 5; });
    EXPECT_EQ(profile->quiz_day(), today);
    // The arguments are day, topic and answer. Topic 1 is refused while topic 0 is open, and
    // answer 3 below is outside 0 to 2.
    EXPECT_FALSE(profile->answer_quiz(today, 1, 0)) << "answers come in topic order";
    EXPECT_FALSE(profile->answer_quiz(today - 1, 0, 0)) << "an earlier day is closed";
    EXPECT_FALSE(profile->answer_quiz(today, 0, 3));
    ASSERT_TRUE(profile->answer_quiz(today, 0, 2));
    ASSERT_TRUE(profile->answer_quiz(today, 1, 0));
    EXPECT_EQ(profile->water(), 5);
    // The third answer completes the day and adds 15 water, from 5 to 20. The first two pay
    // nothing.
    ASSERT_TRUE(profile->answer_quiz(today, 2, 1));
    EXPECT_EQ(profile->water(), 20) << "the third answer pays once";
    EXPECT_FALSE(profile->answer_quiz(today, 3, 1));
    EXPECT_EQ(profile->quiz_answers(today), (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(profile->quiz_answers(today + 1).empty());

    world.clock.now -= 86400;  // the clock is set back a day
    // The day already answered stays in force when the clock falls behind it, so setting the clock
    // back does not open a new quiz.
    EXPECT_EQ(profile->quiz_day(), today);
    EXPECT_EQ(profile->quiz_answers(profile->quiz_day()), (std::vector<int>{2, 0, 1}));

    world.clock.now += 2 * 86400;  // a new day discards the old answers with its first answer
    ASSERT_TRUE(profile->answer_quiz(today + 1, 0, 1));
    EXPECT_EQ(profile->quiz_answers(today + 1), (std::vector<int>{1}));
    EXPECT_EQ(on_disk(), ProfileDocumentSeam::document(*profile));
}

TEST_F(Ledger, ChoiceMissionPaysOnce) {
    auto profile = world.open();
    ASSERT_TRUE(profile->finish_choice());
    // The mission is stored by name in missions, and the repeat finds it there. The reward is one
    // stopwatch on top of the initial 10, and 15 water.
    ASSERT_TRUE(profile->finish_choice());
    EXPECT_EQ(profile->stopwatches(), 11);
    EXPECT_EQ(profile->water(), 15);
    EXPECT_EQ(ProfileDocumentSeam::document(*profile)["missions"], Document::array({"choose_your_own_drink"}));
}

TEST_F(Ledger, CountersNeverPassTheLimit) {
    auto profile = open_with([](Document& d) { d["water"] = 999'999'990; });
    // 999'999'990 plus 11 is one above the limit. The amount is not cut down to fit; the whole
    // settlement is refused.
    EXPECT_FALSE(profile->settle(RUN_A, 11, 5, false));
    EXPECT_FALSE(profile->settle_practice(RUN_B, 11));
    EXPECT_EQ(profile->water(), 999'999'990);
    // The same id works now, so the refused attempt left no receipt behind. With 10 water the
    // counter lands exactly on the limit, which is allowed.
    EXPECT_TRUE(profile->settle(RUN_A, 10, 5, false));
    EXPECT_EQ(profile->water(), 1'000'000'000);
}

}  // namespace
}  // namespace solvane
