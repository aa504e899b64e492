/*
 * Settles runs on a member profile kept in a temporary folder, then makes some of them stop being
 * pending through a ledger built over that same profile. Results are read from the live profile,
 * or from a second one loaded from the same path when what reached the disk matters.
 */
#include "infrastructure/online/profile_run_ledger.h"
#include "platform/files/posix_files.h"
#include "support/fakes.h"
#include "support/profile_document_seam.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace solvane {
namespace {

const std::string OWNER = "0b7c4c2e-6f1e-4a55-9d51-3c2f0e8a9b11";

// Zero-padded to 32 hex digits, which with the terminator fills the 33 bytes: run_id(52) ends in
// 34.
std::string run_id(int n) {
    char text[33];
    std::snprintf(text, sizeof text, "%032x", n);
    return text;
}

class ProfileRunLedgerTest : public ::testing::Test {
protected:
    ProfileRunLedgerTest() { profile_.load_local(); }
    TovrinProfile reloaded() {
        TovrinProfile again(files_, random_, clock_, TovrinProfile::member_path(dir_.path(), OWNER).value());
        again.load_local();
        return again;
    }

    testing::TempDir dir_;
    PosixFiles files_;
    testing::CountingRandom random_;
    testing::FakeClock clock_;
    // Members are built in declaration order, so the folder, files, random source and clock must
    // stand above the profile, and the profile above the ledger.
    TovrinProfile profile_{files_, random_, clock_, TovrinProfile::member_path(dir_.path(), OWNER).value()};
    ProfileRunLedger ledger_{profile_};
};

TEST_F(ProfileRunLedgerTest, ARejectedRunStopsBeingPendingAndTheSaveStaysValid) {
    ASSERT_TRUE(profile_.settle(run_id(1), 3, 400, false, 20000, 7, 2, "1200C"));
    ASSERT_TRUE(profile_.settle(run_id(2), 3, 500, false, 20000, 8, 3, "1200C"));
    ASSERT_TRUE(ledger_.reject(run_id(1)));
    EXPECT_FALSE(ledger_.reject(run_id(9)));
    const TovrinProfile again = reloaded();
    EXPECT_EQ(again.run_status(run_id(1)), "recorded");
    EXPECT_EQ(again.run_status(run_id(2)), "pending");
    EXPECT_EQ(ProfileDocumentSeam::document(again)["runs"][0]["rejected"], true);
    EXPECT_FALSE(ProfileDocumentSeam::document(again)["runs"][0].contains("inputs"));
    EXPECT_EQ(ProfileDocumentSeam::document(again)["runs"][1]["inputs"], "1200C");
    EXPECT_EQ(ledger_.runs().size(), 2u);
}

TEST_F(ProfileRunLedgerTest, PendingRunsBeyondTheCapStopBeingPendingOldestFirst) {
    for (int i = 0; i < 53; ++i) ASSERT_TRUE(profile_.settle(run_id(i), 1, 100, false, 20000, i, 2, "1200C"));
    ASSERT_EQ(ProfileDocumentSeam::document(profile_)["runs"].size(), 53u);  // pending runs block the trimming
    // With 53 pending and a cap of 50, runs 0, 1 and 2 lose their inputs, and run 3 is the oldest
    // still pending.
    ASSERT_TRUE(ledger_.cap_pending(50));
    EXPECT_EQ(profile_.run_status(run_id(2)), "recorded");
    EXPECT_FALSE(ProfileDocumentSeam::completed_run(profile_, run_id(2)).contains("inputs"));
    EXPECT_EQ(profile_.run_status(run_id(3)), "pending");
    EXPECT_EQ(profile_.run_status(run_id(52)), "pending");
    // The next settlement can now trim the history back to 50.
    ASSERT_TRUE(profile_.settle(run_id(99), 1, 100, false, 20000, 99, 2));
    // 54 runs less the three no longer pending.
    EXPECT_EQ(ProfileDocumentSeam::document(profile_)["runs"].size(), 51u);
}

}  // namespace
}  // namespace solvane
