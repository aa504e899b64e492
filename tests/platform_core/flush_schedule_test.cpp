#include "platform/files/flush_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace solvane {
namespace {

// Steps: 'r' a save asks for a copy, 'k' the running copy succeeds, 'f' it fails.
// Each step's answer: 'S' start a copy now, '-' nothing to start.
struct Case {
    const char* name;
    std::string steps;
    std::string answers;
    bool settled;
};

TEST(FlushSchedule, StartsOneCopyAtATimeAndNeverLosesARequest) {
    const std::vector<Case> cases = {
        {"nothing saved yet", "", "", true},
        {"one save, copied", "rk", "S-", true},
        {"a save while copying asks for one more", "rrk", "S-S", false},
        {"many saves while copying make only one more", "rrrrk", "S---S", false},
        {"the extra copy lands", "rrkk", "S-S-", true},
        {"a failed copy leaves it unsettled", "rf", "S-", false},
        {"a later save copies again and mends it", "rfrk", "S-S-", true},
        {"a failure with a save waiting goes straight on", "rrfk", "S-S-", true},
        {"a failure of the extra copy too", "rrff", "S-S-", false},
    };
    for (const Case& c : cases) {
        FlushSchedule schedule;
        std::string answers;
        for (char step : c.steps) {
            const bool start = step == 'r' ? schedule.request() : schedule.finished(step == 'k');
            answers += start ? 'S' : '-';
        }
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(schedule.settled(), c.settled) << c.name;
    }
}

}  // namespace
}  // namespace solvane
