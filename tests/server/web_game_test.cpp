#include "server/web_game.h"

#include <gtest/gtest.h>

#include <vector>

namespace solvane::server {
namespace {

TEST(WebGameLink, CarriesOnlyTheCheckedChallenge) {
    struct Case {
        const char* mode;
        const char* runner;
        const char* link;
    };
    const std::vector<Case> cases = {
        {"rewind", "Ravu K", "/web/?mode=rewind&runner=Ravu%20K"},
        {"standard", "", "/web/?mode=standard"},
        {"", "Kito_Lan-2", "/web/?mode=standard&runner=Kito_Lan-2"},
        {"REWIND", "", "/web/?mode=standard"},  // only the exact mode name counts
        {"rewind\"><script>", "", "/web/?mode=standard"},
        {"rewind", "<script>alert(1)</script>", "/web/?mode=rewind"},
        {"rewind", "a\"b", "/web/?mode=rewind"},
        {"rewind", "ab", "/web/?mode=rewind"},  // too short for a public name
        {"rewind", "abcdefghijklmnopqrstu", "/web/?mode=rewind"},  // 21 characters
    };
    for (const Case& c : cases) EXPECT_EQ(web_game_link(c.mode, c.runner), c.link) << c.mode << " / " << c.runner;
}

TEST(WebSettings, NameThisServersKeyAndNothingOfTheRequest) {
    ServerConfig config;
    config.publishable_key = "sv_publishable_abc";
    EXPECT_EQ(web_settings(config), "online/publishable_key = sv_publishable_abc\nonline/registration_enabled = true\n");
}

}  // namespace
}  // namespace solvane::server
