/*
 * Exercises loading and saving one profile document, mostly over an in-memory folder that records
 * its steps and can inject a fault. Loading tries the main file, then the backup, then falls back
 * to fresh defaults, and leaves a warning when something could not be read or stored. A save
 * writes and checks a side file, turns a valid main file into the backup and renames the new file
 * into place; unreadable files are renamed aside instead of being overwritten. The tests seed the
 * disk, open a profile, make a change, and compare the files with the document in memory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/files/posix_files.h"
#include "profile_test_support.h"
#include "support/profile_document_seam.h"
#include "support/temp_dir.h"

namespace solvane {
namespace {

using Document = TovrinProfile::Document;
using testing::fresh_document;
using testing::GUEST;
using testing::ProfileWorld;

const std::string BACKUP = GUEST + ".bak";
const std::string NEXT = GUEST + ".next";
const std::string ASIDE = ".unreadable-1767225600";

// The base document has a fixed id, so two calls with the same number give the same bytes and the
// result can serve as both seed and expected value.
std::string with_water(int water) {
    Document document = fresh_document();
    document["water"] = water;
    return document.dump();
}

TEST(ProfileStore, FirstStartWritesAFreshProfile) {
    ProfileWorld world;
    const auto profile = world.open();
    EXPECT_EQ(profile->warning(), "");
    EXPECT_EQ(profile->stopwatches(), 10);
    ASSERT_EQ(world.files.disk.count(GUEST), 1u);
    // A file that fails to parse becomes a default document here, so the comparison fails instead
    // of throwing.
    EXPECT_EQ(TovrinProfile::parse_valid(world.files.disk[GUEST]).value_or(Document()), ProfileDocumentSeam::document(*profile));
    EXPECT_EQ(world.files.disk.count(NEXT), 0u);
    EXPECT_EQ(world.files.disk.count(BACKUP), 0u) << "nothing valid to back up yet";
}

TEST(ProfileStore, EachFreshDocumentDrawsANewId) {
    ProfileWorld world;
    TovrinProfile profile(world.files, world.random, world.clock, GUEST);
    // The two calls share one random source, which moves on between them.
    EXPECT_NE(profile.defaults()["profile_id"], profile.defaults()["profile_id"]);
}

TEST(ProfileStore, FirstStartWithoutStorage) {
    ProfileWorld world;
    // The fault is placed by counting file steps, so a load that takes one step more or fewer
    // would make it hit something other than the write.
    world.files.inject(testing::FaultFiles::Fault::FAIL, 5);  // two reads and two looks, then the write
    const auto profile = world.open();
    EXPECT_EQ(profile->warning(), TovrinProfile::UNAVAILABLE);
    EXPECT_EQ(profile->stopwatches(), 10) << "a fresh profile in memory";
    EXPECT_TRUE(profile->finish_choice()) << "the next change tries again";
    EXPECT_EQ(profile->warning(), "") << "and its success clears the warning";
}

// With no folder for the saves every write lands in memory and seems to succeed, so nothing else
// would ever tell the player that their progress ends with the game.
TEST(ProfileStore, SavesKeptOnlyInMemoryAreSaidForGood) {
    ProfileWorld world;
    const auto profile = world.open();
    profile->keep_in_memory_only();
    EXPECT_EQ(profile->warning(), TovrinProfile::UNAVAILABLE);
    EXPECT_TRUE(profile->finish_choice());
    EXPECT_EQ(profile->warning(), TovrinProfile::UNAVAILABLE) << "a save that succeeds in memory changes nothing";
}

TEST(ProfileStore, LoadingTable) {
    const std::string damaged = "{\"version\":";
    struct Case {
        const char* what;
        std::optional<std::string> main;
        std::optional<std::string> backup;
        std::int64_t water;  // -1: a fresh profile
        std::string_view warning;
    };
    // A file that is present but yields no valid document gives UNREADABLE, even when the other
    // one is merely missing. Only when neither exists is it a first start, which warns of nothing
    // and writes a file at once.
    const Case cases[] = {
        {"main good", with_water(5), with_water(3), 5, ""},
        {"main damaged, backup good", damaged, with_water(3), 3, TovrinProfile::RECOVERED},
        {"main missing, backup good", std::nullopt, with_water(3), 3, TovrinProfile::RECOVERED},
        {"main empty, backup good", std::string(), with_water(3), 3, TovrinProfile::RECOVERED},
        {"both damaged", damaged, "not json", -1, TovrinProfile::UNREADABLE},
        {"main damaged, no backup", damaged, std::nullopt, -1, TovrinProfile::UNREADABLE},
        {"main missing, backup damaged", std::nullopt, damaged, -1, TovrinProfile::UNREADABLE},
        {"main a newer version", R"({"version":2})", std::nullopt, -1, TovrinProfile::UNREADABLE},
        {"main 50 MB, backup 50 MB", std::string(50'000'000, ' '), std::string(50'000'000, ' '), -1, TovrinProfile::UNREADABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileWorld world;
        if (c.main) world.files.disk[GUEST] = *c.main;
        if (c.backup) world.files.disk[BACKUP] = *c.backup;
        // Copied before opening, since recovery happens in memory only: a damaged main file stays
        // where it is until the next save.
        const auto before = world.files.disk;
        const auto profile = world.open();
        EXPECT_EQ(profile->warning(), c.warning);
        EXPECT_EQ(profile->water(), c.water < 0 ? 0 : c.water);
        EXPECT_EQ(profile->stopwatches(), 10);
        EXPECT_EQ(world.files.disk, before) << "loading writes nothing when something is there";
    }
}

TEST(ProfileStore, BackupHoldsThePreviousDocumentByteForByte) {
    ProfileWorld world;
    auto profile = world.open();
    ASSERT_TRUE(profile->finish_choice());
    // Kept as raw text, not as a parsed document, so a backup that was serialised again with other
    // spacing or key order would fail.
    const std::string previous = world.files.disk[GUEST];
    ASSERT_TRUE(profile->select_hero("kito_lan"));
    EXPECT_EQ(world.files.disk[BACKUP], previous);
    EXPECT_EQ(TovrinProfile::parse_valid(world.files.disk[GUEST]).value_or(Document()), ProfileDocumentSeam::document(*profile));
    EXPECT_EQ(world.files.disk.count(NEXT), 0u);
}

TEST(ProfileStore, ReplaceTakesItsStepsInOrder) {
    ProfileWorld world;
    auto profile = world.open();
    ASSERT_TRUE(profile->finish_choice());
    // Placed after the first save so that the recorded steps cover just the one that follows.
    world.files.restart();
    ASSERT_TRUE(profile->select_hero("kito_lan"));
    // The fsync comes before the renames so that the name never points at data that may not have
    // reached the disk. The main file must move to the backup name first, because renaming the new
    // file over it would destroy the previous document. Syncing the folder last makes the renames
    // themselves durable.
    EXPECT_EQ(world.files.steps, (std::vector<std::string>{
                                     "open " + NEXT, "write " + NEXT, "fsync " + NEXT, "close " + NEXT,
                                     "read " + NEXT,  // read back and validated before anything is renamed
                                     "read " + GUEST,  // the backup is known good: this store wrote it
                                     "rename " + GUEST + " -> " + BACKUP, "rename " + NEXT + " -> " + GUEST,
                                     "sync /data"}));
}

TEST(ProfileStore, DamagedMainIsReplacedWithoutTouchingTheGoodBackup) {
    ProfileWorld world;
    world.files.disk[GUEST] = "{\"version\":";
    world.files.disk[BACKUP] = with_water(3);
    auto profile = world.open();
    ASSERT_TRUE(profile->finish_choice());
    EXPECT_EQ(world.files.disk[BACKUP], with_water(3));
    // The backup's 3 plus the 15 that finish_choice adds, which shows that the change was built on
    // the recovered document.
    EXPECT_EQ(profile->water(), 18);
    EXPECT_EQ(world.files.disk[GUEST + ASIDE], "{\"version\":") << "the unreadable main file is kept aside";
}

TEST(ProfileStore, UnreadableFilesAreSetAsideNeverOverwritten) {
    const std::string newer = R"({"version":2,"water":900})";
    ProfileWorld world;
    world.files.disk[GUEST] = newer;
    world.files.disk[BACKUP] = "garbage";
    auto profile = world.open();
    EXPECT_EQ(profile->warning(), TovrinProfile::UNREADABLE);
    // This first save moves the unreadable main file aside and leaves the backup alone, as there
    // is no valid document to put in its place.
    ASSERT_TRUE(profile->finish_choice());
    EXPECT_EQ(profile->warning(), "");
    EXPECT_EQ(world.files.disk[GUEST + ASIDE], newer);
    EXPECT_EQ(world.files.disk[BACKUP], "garbage") << "no valid main file, so no backup is made";
    // By now the main file is valid and due to become the backup, so the garbage under that name
    // has to make way.
    ASSERT_TRUE(profile->select_hero("kito_lan"));
    EXPECT_EQ(world.files.disk[BACKUP + ASIDE], "garbage") << "moved aside before the backup replaced it";
    EXPECT_TRUE(TovrinProfile::parse_valid(world.files.disk[BACKUP]).has_value());

    // A second damaged file in the same second gets its own name.
    world.files.disk[GUEST] = "damaged again";
    auto again = world.open();
    // The clock stands still, so the plain aside name is already taken by the newer-version file
    // and a counter is added.
    ASSERT_TRUE(again->select_hero("ravu"));
    EXPECT_EQ(world.files.disk[GUEST + ASIDE + "-2"], "damaged again");
    EXPECT_EQ(world.files.disk[GUEST + ASIDE], newer);
}

TEST(ProfileStore, ACrashBetweenTheTwoRenamesRecoversTheBackup) {
    ProfileWorld world;
    auto profile = world.open();
    ASSERT_TRUE(profile->finish_choice());
    const Document before = ProfileDocumentSeam::document(*profile);
    world.files.disk.erase(GUEST);  // as left between the backup rename and the final one
    // This is a valid document with its own water value, so a loader that picked it up would be
    // caught by the comparison below.
    world.files.disk[NEXT] = with_water(999);
    world.files.disk[BACKUP] = before.dump();
    const auto restarted = world.open();
    EXPECT_EQ(restarted->warning(), TovrinProfile::RECOVERED);
    EXPECT_EQ(ProfileDocumentSeam::document(*restarted), before) << "the .next file is never read";
}

TEST(ProfileStore, CandidatesThatBreakARuleAreRefused) {
    ProfileWorld world;
    auto profile = world.open();
    const Document before = ProfileDocumentSeam::document(*profile);
    Document too_rich = before;
    too_rich["water"] = 1'000'000'001;
    Document too_large = before;
    // The padding alone takes up the whole size limit, so the rest of the document pushes it over.
    too_large["padding"] = std::string(TovrinProfile::MAX_BYTES, 'x');
    Document not_utf8 = before;
    // The byte 0xff cannot occur in UTF-8, so this string cannot be written as valid JSON text.
    not_utf8["padding"] = "\xff";
    // One profile serves all three candidates: each refusal must leave memory and disk as they
    // were, or the next round starts from the wrong state.
    for (const Document* candidate : {&too_rich, &too_large, &not_utf8}) {
        EXPECT_FALSE(ProfileDocumentSeam::replace(*profile, *candidate));
        EXPECT_EQ(ProfileDocumentSeam::document(*profile), before);
        EXPECT_EQ(TovrinProfile::parse_valid(world.files.disk[GUEST]).value_or(Document()), before);
    }
}

TEST(ProfileStore, MemberProfilesAreKnownByTheirFileName) {
    const std::string id = "0f8e2d3c-1b4a-4c5d-9e6f-7a8b9c0d1e2f";
    EXPECT_EQ(TovrinProfile::member_path("/data", id).value_or("?"), "/data/member-" + id + ".json");
    // Three of these have the right length of 36 characters: the one ending in a slash, the one
    // with a slash for its first dash, and the one made of dashes. A length check alone would let
    // them through.
    for (const std::string& bad : {std::string("abc"), std::string("../../../../../../../../../etc/passwd"),
                                   "0f8e2d3c-1b4a-4c5d-9e6f-7a8b9c0d1e2" + std::string("/"), id + "0",
                                   std::string("0f8e2d3c/1b4a-4c5d-9e6f-7a8b9c0d1e2f"), std::string(36, '-')}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TovrinProfile::member_path("/data", bad).has_value());
    }
    EXPECT_EQ(TovrinProfile::guest_path("/data"), "/data/tovrin_run.json");
    ProfileWorld world;
    EXPECT_TRUE(world.open(testing::MEMBER)->is_member());
    EXPECT_FALSE(world.open(GUEST)->is_member());
    // The path contains the member prefix, but its last component is the guest file, and that
    // decides.
    EXPECT_FALSE(world.open("/data/member-/../tovrin_run.json")->is_member());
}

TEST(ProfileStore, OnARealDiskA50MegabyteMainFileIsSetAside) {
    testing::TempDir dir;
    PosixFiles files;
    testing::CountingBytes random;
    testing::StillClock clock;
    const std::string path = dir.file("tovrin_run.json");
    { std::ofstream(path) << "{"; }
    // Truncating to a larger size extends the file with zero bytes after the brace. The stream
    // above sits in its own block so that it is closed and flushed first.
    ASSERT_EQ(::truncate(path.c_str(), 50'000'000), 0);
    TovrinProfile profile(files, random, clock, path);
    profile.load_local();
    EXPECT_EQ(profile.warning(), TovrinProfile::UNREADABLE);
    ASSERT_TRUE(profile.finish_choice());
    EXPECT_EQ(profile.read_valid(path).value_or(Document()), ProfileDocumentSeam::document(profile));
    // Opened at its end, so the position is the file size; a missing file would give -1 and fail
    // the check.
    std::ifstream aside(path + ASIDE, std::ios::ate | std::ios::binary);
    EXPECT_EQ(static_cast<long long>(aside.tellg()), 50'000'000LL);
    TovrinProfile reopened(files, random, clock, path);
    reopened.load_local();
    EXPECT_EQ(reopened.warning(), "");
    EXPECT_EQ(ProfileDocumentSeam::document(reopened), ProfileDocumentSeam::document(profile));
}

}  // namespace
}  // namespace solvane
