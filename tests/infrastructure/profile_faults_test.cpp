// Every operation, with every single step of its save failed or cut short by a crash or a
// power cut: the profile in memory and the profile a restart loads are the state before or the
// state after, never a mix, and a retry brings the operation in exactly once.
#include <gtest/gtest.h>

#include <functional>

#include "content/daily_quiz.h"
#include "profile_test_support.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

using Document = TovrinProfile::Document;
using Fault = testing::FaultFiles::Fault;
using testing::MEMBER;

// The operations use this id, which the prepared profile has not seen, so the first call changes
// something. The other id is settled in advance for the operations that need an existing run.
const std::string RUN = "0123456789abcdef0123456789abcdef";
const std::string EARLIER_RUN = "fedcba9876543210fedcba9876543210";
// Cut off in the middle, so it cannot be parsed. The tests also search for this exact text
// afterwards to prove that the file was kept.
const std::string DAMAGED = "{\"version\":1,\"water\":";

// One change to a profile, returning whether it was reported as saved. It must alter the prepared
// state, and running it again after it has landed must leave that state alone.
struct Operation {
    const char* name;
    std::function<bool(TovrinProfile&)> run;
};

const char* fault_name(Fault fault) {
    switch (fault) {
        case Fault::FAIL: return "fails";
        case Fault::CRASH: return "crashes";
        case Fault::POWER_CUT: return "loses power";
        case Fault::NONE: break;
    }
    return "";
}

std::int64_t day_of(const testing::StillClock& clock) { return TovrinDailyQuiz::local_day(static_cast<std::time_t>(clock.now)); }

// The quiz entry keeps a reference to the clock, so the clock must outlive any call of it. The
// entries are selected by index, and their number is repeated where the suite is instantiated.
std::vector<Operation> operations(const testing::StillClock& clock) {
    return {
        {"settle", [](TovrinProfile& p) { return p.settle(RUN, 17, 2400, false, 90000, 5, 2); }},
        {"settle_practice", [](TovrinProfile& p) { return p.settle_practice(RUN, 12); }},
        {"spend_rewind", [](TovrinProfile& p) { return p.spend_rewind(RUN); }},
        {"buy", [](TovrinProfile& p) { return p.buy("ozi_pello", true); }},
        {"select_hero", [](TovrinProfile& p) { return p.select_hero("kito_lan"); }},
        {"update_preferences", [](TovrinProfile& p) {
             Preferences prefs = p.preferences();
             prefs.set_on("haptics", false);
             return p.update_preferences(prefs);
         }},
        {"answer_quiz", [&clock](TovrinProfile& p) { return p.answer_quiz(day_of(clock), 2, 1); }},
        {"finish_choice", [](TovrinProfile& p) { return p.finish_choice(); }},
        {"acknowledge", [](TovrinProfile& p) { return p.acknowledge(EARLIER_RUN); }},
        {"queue_guest_run", [](TovrinProfile& p) {
             // Borrows the settled run as a valid record and gives it a new id, so that it counts
             // as a run this profile does not have. The score of 7000 beats the 100 already there.
             Document record = ProfileDocumentSeam::completed_run(p, EARLIER_RUN);
             record["id"] = RUN;
             record["score"] = 7000;
             return ProfileDocumentSeam::queue_guest_run(p, record);
         }},
        {"merge_bests", [](TovrinProfile& p) {
             const Document old = ProfileDocumentSeam::document(p);
             p.merge_bests(Document::parse(R"([{"assisted":true,"score":4321}])"), 0);
             // The call gives no result of its own here, so a changed document stands for success.
             // On a repeat this is false although nothing went wrong, which is why the retries
             // ignore the result.
             return ProfileDocumentSeam::document(p) != old;
         }},
    };
}

// The folders an operation may start from: all well, a damaged main file recovered from the
// backup, and a damaged backup beside a good main file.
enum class Start { GOOD, MAIN_DAMAGED, BACKUP_DAMAGED };

class ProfileFaults : public ::testing::TestWithParam<std::size_t> {
protected:
    std::map<std::string, std::string> prepare(Start start) {
        testing::ProfileWorld world;
        world.clock = clock;
        auto profile = world.open(MEMBER);
        Document seeded = ProfileDocumentSeam::document(*profile);
        // Enough for the purchase, which costs 500.
        seeded["water"] = 900;
        EXPECT_TRUE(ProfileDocumentSeam::replace(*profile, seeded));
        EXPECT_TRUE(profile->settle(EARLIER_RUN, 3, 100, false, 5000, 9, 2));
        // Answers go in topic order, so topics 0 and 1 must be done before the operation can give
        // the third.
        EXPECT_TRUE(profile->answer_quiz(day_of(clock), 0, 0));
        EXPECT_TRUE(profile->answer_quiz(day_of(clock), 1, 2));
        EXPECT_TRUE(profile->select_hero("ravu"));  // the backup now holds the same state as the main file
        std::map<std::string, std::string> disk = world.files.disk;
        if (start == Start::MAIN_DAMAGED) disk[MEMBER] = DAMAGED;
        if (start == Start::BACKUP_DAMAGED) disk[MEMBER + ".bak"] = DAMAGED;
        return disk;
    }

    // A process on `disk` that has loaded the profile and has taken no step yet.
    std::unique_ptr<TovrinProfile> start_on(const std::map<std::string, std::string>& disk) {
        files = testing::FaultFiles();  // a disk with everything synced
        files.disk = disk;
        auto profile = std::make_unique<TovrinProfile>(files, random, clock, MEMBER);
        profile->load_local();
        // Loading may have used the files already. Restarting afterwards makes step 0 the first
        // step of the operation itself.
        files.restart();
        return profile;
    }

    std::unique_ptr<TovrinProfile> restart() {
        files.restart();
        auto profile = std::make_unique<TovrinProfile>(files, random, clock, MEMBER);
        profile->load_local();
        return profile;
    }

    // Looks through all files by content, so the test does not depend on the name under which a
    // damaged file is set aside.
    bool kept_somewhere(const std::string& contents) const {
        for (const auto& [path, held] : files.disk) {
            if (held == contents) return true;
        }
        return false;
    }

    testing::FaultFiles files;
    testing::CountingBytes random;
    testing::StillClock clock;
};

// A clean run first supplies the state before, the state after and the list of steps. Then each
// step is disturbed in each of three ways, always from the same disk. As the steps are counted
// anew for each starting folder, a step added to the save is covered without a change here.
TEST_P(ProfileFaults, EveryStepFailedOrCutShort) {
    const Operation operation = operations(clock)[GetParam()];
    for (Start start : {Start::GOOD, Start::MAIN_DAMAGED, Start::BACKUP_DAMAGED}) {
        const std::map<std::string, std::string> disk = prepare(start);
        auto clean = start_on(disk);
        const Document before = ProfileDocumentSeam::document(*clean);
        ASSERT_TRUE(operation.run(*clean)) << operation.name;
        const Document after = ProfileDocumentSeam::document(*clean);
        ASSERT_NE(after, before) << operation.name << " changes nothing";
        const std::vector<std::string> step_names = files.steps;
        const int steps = static_cast<int>(step_names.size());

        // Steps count from 0, so this index is one past the last step of the save. The call to
        // exists provides that extra step and sets off the power cut.
        files.inject(Fault::POWER_CUT, steps);  // the power goes right after the save reported success
        files.exists(MEMBER);
        ASSERT_EQ(ProfileDocumentSeam::document(*restart()), after) << operation.name << ": a reported save survives a power cut";

        for (int step = 0; step < steps; ++step) {
            for (Fault fault : {Fault::FAIL, Fault::CRASH, Fault::POWER_CUT}) {
                SCOPED_TRACE(::testing::Message() << operation.name << " start " << static_cast<int>(start) << " step "
                                                  << step << " (" << step_names[static_cast<std::size_t>(step)] << ") "
                                                  << fault_name(fault));
                auto profile = start_on(disk);
                files.inject(fault, step);
                const bool done = operation.run(*profile);

                if (fault == Fault::FAIL) {
                    // The process lives on after a plain failure, so its answer counts: true
                    // requires the new state and false the old one, in memory and on disk alike. A
                    // step may fail and the operation still report success.
                    EXPECT_EQ(ProfileDocumentSeam::document(*profile), done ? after : before) << "memory holds a whole state";
                    auto reloaded = restart();
                    EXPECT_EQ(ProfileDocumentSeam::document(*reloaded), done ? after : before) << "the disk agrees with memory";
                    // The fault has to be gone before the same living profile tries again. If the
                    // first attempt did succeed, this second one must add nothing.
                    files.restart();
                    operation.run(*profile);  // the player tries again
                    EXPECT_EQ(ProfileDocumentSeam::document(*profile), after) << "a retry lands exactly once";
                } else {
                    auto reloaded = restart();
                    // The dead process could not tell anyone its result, so either state is right,
                    // but nothing in between.
                    const bool whole = ProfileDocumentSeam::document(*reloaded) == before || ProfileDocumentSeam::document(*reloaded) == after;
                    EXPECT_TRUE(whole) << "a crash or a power cut leaves the state before or after";
                    EXPECT_TRUE(reloaded->warning().empty() || reloaded->warning() == TovrinProfile::RECOVERED)
                        << reloaded->warning();
                    operation.run(*reloaded);
                    EXPECT_EQ(ProfileDocumentSeam::document(*reloaded), after) << "after a restart the operation lands exactly once";
                }
                // The retry must also have reached the disk, not just memory.
                EXPECT_EQ(ProfileDocumentSeam::document(*restart()), after);
                if (start != Start::GOOD) {
                    EXPECT_TRUE(kept_somewhere(DAMAGED)) << "the unreadable file survives";
                }
            }
        }
    }
}

// The end of the range is excluded, giving 0 to 10 for the eleven operations. An operation added
// to the list is not run until this number is raised.
INSTANTIATE_TEST_SUITE_P(Operations, ProfileFaults, ::testing::Range<std::size_t>(0, 11),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // The temporary clock lives until the end of this expression, which
                             // is enough because only the name is read.
                             return std::string(operations(testing::StillClock())[info.param].name);
                         });

TEST(ProfileFirstStart, EveryStepFailedOrCutShort) {
    for (int step = 0; step < 12; ++step) {
        for (Fault fault : {Fault::FAIL, Fault::CRASH, Fault::POWER_CUT}) {
            SCOPED_TRACE(::testing::Message() << "step " << step << " " << fault_name(fault));
            testing::ProfileWorld world;
            world.files.inject(fault, step);
            auto first = std::make_unique<TovrinProfile>(world.files, world.random, world.clock, MEMBER);
            first->load_local();
            // Even when its first save is disturbed, the player gets a usable new profile in
            // memory with its 10 stopwatches.
            EXPECT_EQ(first->stopwatches(), 10);
            world.files.restart();
            auto profile = world.open(MEMBER);
            EXPECT_TRUE(profile->warning().empty() || profile->warning() == TovrinProfile::UNAVAILABLE) << profile->warning();
            // A change that is saved successfully also clears the warning, and the next start must
            // read exactly what is in memory.
            ASSERT_TRUE(profile->finish_choice()) << "the player is never stuck";
            EXPECT_EQ(profile->warning(), "");
            EXPECT_EQ(ProfileDocumentSeam::document(*world.open(MEMBER)), ProfileDocumentSeam::document(*profile));
        }
    }
}

}  // namespace
}  // namespace solvane
