/*
 * Runs three string-returning functions of the web game and compares their whole output with the
 * text expected. The link and cache tests go through tables of inputs and print the input of a
 * case that fails, so one bad row does not hide the others.
 */
#include "server/web_game.h"

#include <gtest/gtest.h>

#include <vector>

namespace solvane::server {
namespace {

// Mode and runner are checked apart, so a bad one does not spoil the other: an unknown or empty
// mode becomes standard while a valid runner stays, and a refused or empty runner is left out
// while the mode stays.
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
    // Only the key is set here, so the registration line expected below comes from the default in
    // ServerConfig.
    config.publishable_key = "sv_publishable_abc";
    EXPECT_EQ(web_settings(config), "online/publishable_key = sv_publishable_abc\nonline/registration_enabled = true\n");
}

// A path is kept when a folder of exactly 16 lower-case hex digits stands under /web/ with a file
// inside it. The fixed names, such as sw.js, must be asked for again each time. The max-age of
// 31536000 seconds is 365 days.
TEST(WebCacheControl, KeepsOnlyABuildsOwnFilesForGood) {
    struct Case {
        const char* path;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"/web/0123456789abcdef/solvane.wasm", true},
        {"/web/0123456789abcdef/page.js", true},
        {"/web/", false},
        {"/web/index.html", false},
        {"/web/sw.js", false},
        {"/web/manifest.webmanifest", false},
        {"/web/0123456789abcdef", false},            // the folder, not a file in it
        {"/web/0123456789ABCDEF/page.js", false},    // a hash is written in lower case
        {"/web/0123456789abcde/page.js", false},     // one digit short
        {"/web/0123456789abcdefa/page.js", false},   // one too many
        {"/web/0123456789abcdeg/page.js", false},
        {"/play/0123456789abcdef/page.js", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(web_cache_control(c.path), c.kept ? "public, max-age=31536000, immutable" : "no-cache") << c.path;
}

}  // namespace
}  // namespace solvane::server
