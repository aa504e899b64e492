#include <gtest/gtest.h>

#include "application/run_inputs.h"

namespace solvane {
namespace {

using Ending = RunInputs::Ending;

TEST(RunInputs, TextReadsBackAsTheSameRecord) {
    RunInputs record;
    record.inputs = {{0, Command::LEFT}, {40, Command::JUMP}, {40, Command::RIGHT}, {900, Command::SLIDE},
                     {1210, Command::LEFT}};
    record.rewind = RunInputs::Rewind{1000, 640, true};
    record.ending = Ending::PLAYER;
    record.end_tick = 1500;
    EXPECT_EQ(record.text(), "0L 40J 40R 900S 1000T640 1210L 1500E");
    EXPECT_EQ(RunInputs::parse(record.text()), record);

    RunInputs plain;
    plain.end_tick = 77;
    EXPECT_EQ(plain.text(), "77C");
    EXPECT_EQ(RunInputs::parse("77C"), plain);
}

TEST(RunInputs, ParseTakesOnlyWhatTheWriterWrites) {
    for (const char* text : {
             "",                           // no end
             "40J 300L",                   // no end
             "300L 40J 900C",              // ticks falling
             "40J 900C 950L",              // a command after the end
             "40J 900C 950C",              // two ends
             "40X 900C",                   // an unknown command
             "40j 900C",                   // letters are upper case
             "40J  900C",                  // two spaces
             " 40J 900C",                  // a leading space
             "40J 900C ",                  // a trailing space
             "040J 900C",                  // a leading zero
             "-4J 900C",                   // a sign
             "40 J 900C",                  // a space inside a token
             "J 900C",                     // no tick
             "40J 900",                    // no letter
             "99999999C",                  // past the longest run
             "300B200 400B350 900C",       // two rewinds
             "300B400 900C",               // back to a checkpoint after the crash
             "300B 900C",                  // no checkpoint
             "300L 300B200 900C",          // a command at the crash's own tick, before the rewind
             "0B0 900C",                   // a crash before any tick
             "40J 900C\n",                 // a line break
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(RunInputs::parse(text));
    }
    EXPECT_FALSE(RunInputs::parse(std::string(RunInputs::MAX_TEXT, '1') + "C"));
    EXPECT_TRUE(RunInputs::parse("0C"));
    EXPECT_TRUE(RunInputs::parse("300B200 300L 900C"));  // a command right after the rewind
}

}  // namespace
}  // namespace solvane
