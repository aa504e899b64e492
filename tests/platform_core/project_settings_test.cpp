/*
 * Checks how settings text becomes keys, values and flags, and how several files combine. Text
 * goes through parse, or load for files on disk, and the result is read with text and flag. Bad
 * input never stops the reading; it leaves a message in problems, and a key without a value reads
 * as empty or off.
 */
#include "platform/settings/project_settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace solvane {
namespace {

TEST(ProjectSettings, ReadsKeyValueLines) {
    const ProjectSettings s = ProjectSettings::parse(
        "# online\n"
        "online/base_url =  https://api.example.org/ \n"
        "\n"
        "online/registration_enabled=Yes\r\n"
        "distribution/host = play.example.org = odd\n"
        "this line has no equals sign\n"
        "= value without key\n");
    EXPECT_EQ(s.text("online/base_url"), "https://api.example.org/");
    EXPECT_TRUE(s.flag("online/registration_enabled"));
    // Only the first equals sign splits the line, so later ones stay in the value.
    EXPECT_EQ(s.text("distribution/host"), "play.example.org = odd");
    EXPECT_EQ(s.text("online/publishable_key"), "");
    ASSERT_EQ(s.problems().size(), 2u);
    EXPECT_EQ(s.problems()[0], "settings.cfg line 6 is not of the form key = value; it is ignored.");
}

TEST(ProjectSettings, FlagsAreOffUnlessPlainlyOn) {
    struct Case { const char* value; bool on; };
    for (const Case& c : {Case{"true", true}, {"ON", true}, {"1", true}, {"yes", true}, {"false", false},
                          {"0", false}, {"", false}, {"truthy", false}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ProjectSettings::parse(std::string("k = ") + c.value).flag("k"), c.on);
    }
    EXPECT_FALSE(ProjectSettings{}.flag("online/registration_enabled"));
}

TEST(ProjectSettings, LaterFilesOverrideEarlierOnesKeyByKey) {
    testing::TempDir dir;
    std::ofstream(dir.file("assets.cfg")) << "a = 1\nb = 2\n";
    std::ofstream(dir.file("user.cfg")) << "b = 3\n";
    // Files apply in list order, so b ends as 3 while a keeps 1. The missing file in the middle is
    // skipped without a message.
    const ProjectSettings s =
        ProjectSettings::load({dir.file("assets.cfg"), dir.file("missing.cfg"), dir.file("user.cfg")});
    EXPECT_EQ(s.text("a"), "1");
    EXPECT_EQ(s.text("b"), "3");
    EXPECT_TRUE(s.problems().empty());
}

TEST(ProjectSettings, AnOversizedFileIsIgnoredWithAMessage) {
    testing::TempDir dir;
    std::ofstream(dir.file("big.cfg")) << "a = 1\n" << std::string(70000, '#');
    const ProjectSettings s = ProjectSettings::load({dir.file("big.cfg")});
    // The valid first line is lost too, so the file is dropped whole and not cut at the limit.
    EXPECT_EQ(s.text("a"), "");
    ASSERT_EQ(s.problems().size(), 1u);
}

}  // namespace
}  // namespace solvane
