#include "server/replica_lag.h"

#include <gtest/gtest.h>

#include <vector>

namespace solvane {
namespace {

using server::ReplicaLag;
using std::chrono::milliseconds;

TEST(ReplicaLag, IsTheAgeOfTheNewestPrimaryPositionReplayed) {
    const ReplicaLag::Clock::time_point start{};
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::uint64_t>> notes;  // ms from start, the primary's position
        std::uint64_t replayed;
        int now_ms;
        int behind_ms;
    };
    const Case cases[] = {
        {"nothing noted yet", {}, 0, 500, 0},
        {"an idle primary, replayed", {{0, 100}, {100, 100}, {200, 100}}, 100, 250, 50},
        {"writing, replayed to the newest", {{0, 100}, {100, 200}, {200, 300}}, 300, 250, 50},
        {"between two notes", {{0, 100}, {100, 200}, {200, 300}}, 250, 250, 150},
        {"not even the oldest", {{0, 100}, {100, 200}}, 50, 3000, 3000},
        {"stopped replaying", {{0, 100}, {100, 200}, {200, 300}, {300, 400}}, 200, 1400, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplicaLag lag;
        for (const auto& [at, position] : c.notes) lag.note_primary(start + milliseconds(at), position);
        EXPECT_EQ(lag.behind(start + milliseconds(c.now_ms), c.replayed), milliseconds(c.behind_ms));
    }
}

// A replica that stops replaying is seen growing older while the primary writes on, and current
// again once it has caught up.
TEST(ReplicaLag, FollowsAReplicaThatStopsAndCatchesUp) {
    const ReplicaLag::Clock::time_point start{};
    ReplicaLag lag;
    const auto note = [&](int from, int to) {
        for (int at = from; at < to; at += 100) lag.note_primary(start + milliseconds(at), at);
    };
    note(0, 1000);
    EXPECT_EQ(lag.behind(start + milliseconds(950), 300), milliseconds(650));
    note(1000, 2000);
    EXPECT_EQ(lag.behind(start + milliseconds(1950), 300), milliseconds(1650));
    EXPECT_EQ(lag.behind(start + milliseconds(1950), 1900), milliseconds(50));
    // The primary goes away after its last note: only a replica that has all of it is current.
    EXPECT_FALSE(lag.holds_last_noted(1800));
    EXPECT_TRUE(lag.holds_last_noted(1900));
}

}  // namespace
}  // namespace solvane
