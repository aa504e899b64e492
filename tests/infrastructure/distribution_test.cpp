/*
 * Checks the links that carry a challenge between players and the search for a newer build. One
 * object does both, and what it may do depends on how it is built: with an activity it reads links
 * and looks for updates, with only a page it reads links, and with neither it stays silent. The
 * fakes hold time, network replies and the opening link, so each test decides when a reply arrives
 * and how much time has passed.
 */
#include "infrastructure/distribution.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace solvane {
namespace {

using testing::FakeClock;
using testing::FakeHttp;

// Reading the link does not remove it; only forget_opening_link does, so a test can see whether a
// link was consumed.
struct FakeActivity final : AndroidActivity {
    std::optional<std::string> data;
    bool wifi = true;
    std::optional<std::string> opening_link() override { return data; }
    void forget_opening_link() override { data.reset(); }
    bool on_wifi() override { return wifi; }
};

// Both rules return an empty string for a refusal. An alias needs 3 to 20 characters from a small
// ASCII set and is returned unchanged, outer spaces included. A chosen name is trimmed and must
// begin with a letter, so "7even" and "_under" pass as aliases only.
TEST(NameRules, PublicAliasAndChosenName) {
    struct Case { const char* text; const char* alias; const char* chosen; };
    for (const Case& c : {Case{"Ravu K", "Ravu K", "Ravu K"},
                          {"7even", "7even", ""},
                          {"  Lirae  ", "  Lirae  ", "Lirae"},
                          {" Kito ", " Kito ", "Kito"},
                          {"Ra", "", ""},
                          {"abcdefghijklmnopqrstu", "", ""},
                          {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
                          {"dot.name", "", ""},
                          {"Zoë K", "", ""},
                          {"tab\tname", "", ""},
                          {"_under", "_under", ""},
                          {"line\nbreak", "", ""},
                          {"", "", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TovrinDistribution::public_alias(c.text), c.alias);
        EXPECT_EQ(TovrinDistribution::chosen_name(c.text), c.chosen);
    }
}

class DistributionTest : public ::testing::Test {
protected:
    // The fakes come before the objects that use them, because members are built in this order and
    // destroyed in reverse.
    FakeHttp http_;
    FakeClock clock_;
    FakeActivity activity_;
    TovrinDistribution android_{"play.example.org", http_, clock_, &activity_};
    TovrinDistribution desktop_{"play.example.org", http_, clock_, nullptr};
};

// The runner parameter is left out when the alias is empty. Letters, digits and the marks _ - ~ .
// stay as they are, while a space becomes %20 and & becomes %26, since a bare & would start
// another parameter.
TEST_F(DistributionTest, ChallengeLinks) {
    EXPECT_EQ(android_.challenge_url("Ravu K", true), "https://play.example.org/play?mode=rewind&runner=Ravu%20K");
    EXPECT_EQ(android_.challenge_url("", false), "https://play.example.org/play?mode=standard");
    EXPECT_EQ(android_.challenge_url("a_b-c~d.e&f", false),
              "https://play.example.org/play?mode=standard&runner=a_b-c~d.e%26f");
    // A host that is empty or contains more than a name and an optional port gives an empty
    // origin, and without an origin no challenge link is made.
    EXPECT_EQ(TovrinDistribution("", http_, clock_, nullptr).challenge_url("Ravu", false), "");
    EXPECT_EQ(TovrinDistribution("evil.org/x?", http_, clock_, nullptr).origin(), "");
    EXPECT_EQ(TovrinDistribution("127.0.0.1:8443", http_, clock_, nullptr).origin(), "https://127.0.0.1:8443");
    EXPECT_EQ(TovrinDistribution("host:", http_, clock_, nullptr).origin(), "");
}

// A link is taken when scheme, host and path match exactly, apart from letter case in the host. A
// bad name or a broken escape such as %4 only empties the alias; the challenge itself still
// counts. A trailing slash, user information or a longer host that merely begins with the right
// one is refused.
TEST_F(DistributionTest, IncomingLinks) {
    struct Case { const char* uri; bool taken; bool assisted; const char* alias; };
    for (const Case& c : {Case{"https://play.example.org/play?mode=rewind&runner=Ravu%20K", true, true, "Ravu K"},
                          {"https://play.example.org/play?mode=standard&runner=Kito+Lan", true, false, "Kito Lan"},
                          {"https://PLAY.example.org/play", true, false, ""},
                          {"https://play.example.org/play?runner=bad.name&mode=rewind", true, true, ""},
                          {"https://play.example.org/play?runner=%zz", true, false, ""},
                          {"https://play.example.org/play?runner=%4", true, false, ""},
                          {"https://play.example.org/play/?mode=rewind", false, false, ""},
                          {"http://play.example.org/play?mode=rewind", false, false, ""},
                          {"https://other.org/play?mode=rewind", false, false, ""},
                          {"https://me@play.example.org/play", false, false, ""},
                          {"https://play.example.org.evil.org/play", false, false, ""},
                          {"https://play.example.org/get", false, false, ""}}) {
        SCOPED_TRACE(c.uri);
        activity_.data = c.uri;
        const std::optional<IncomingChallenge> got = android_.incoming();
        ASSERT_EQ(got.has_value(), c.taken);
        EXPECT_EQ(activity_.data.has_value(), !c.taken);  // a foreign link stays in the intent
        if (!got) continue;
        EXPECT_EQ(got->assisted, c.assisted);
        EXPECT_EQ(got->alias, c.alias);
        EXPECT_FALSE(android_.incoming().has_value());  // reported once
    }
}

// Build 24 is not newer and 25 is, so the comparison is strict. The package must match, and the
// build must be a JSON number: "25" in quotes is refused, as are an array around the object and
// text that does not parse.
TEST_F(DistributionTest, FeedRule) {
    struct Case { const char* body; bool newer; };
    for (const Case& c : {Case{R"({"package":"org.quelmora.tovrinrun","build":25})", true},
                          {R"({"package":"org.quelmora.tovrinrun","build":24})", false},
                          {R"({"package":"org.quelmora.tovrinrun","build":"25"})", false},
                          {R"({"package":"org.other","build":99})", false},
                          {R"({"build":99})", false},
                          {R"([{"package":"org.quelmora.tovrinrun","build":25}])", false},
                          {"not json", false},
                          {"", false}}) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(TovrinDistribution::newer_build_in(c.body), c.newer);
    }
}

// Follows the check through its waiting time, a failed reply and a success. The clock counts
// milliseconds, so 30000 is the thirty seconds.
TEST_F(DistributionTest, UpdateCheckRunsOnAndroidOnWifiEveryThirtySeconds) {
    int found = 0;
    android_.update_found = [&] { ++found; };

    activity_.wifi = false;
    android_.check_update();
    EXPECT_EQ(http_.sent, 0u);  // not on Wi-Fi: the attempt counts, nothing is sent
    activity_.wifi = true;
    // The attempt without Wi-Fi started the wait, so 29999 ms later is still too early and one
    // more millisecond lets the request out.
    clock_.monotonic_now += 29999;
    android_.check_update();
    EXPECT_EQ(http_.sent, 0u);
    clock_.monotonic_now += 1;
    android_.check_update();
    ASSERT_EQ(http_.sent, 1u);
    EXPECT_EQ(http_.calls.front().request.method, "GET");
    EXPECT_EQ(http_.calls.front().request.url, "https://play.example.org/releases/latest.json");
    EXPECT_EQ(http_.calls.front().request.max_reply_bytes, 4096u);
    EXPECT_DOUBLE_EQ(http_.calls.front().request.timeout_seconds, 7.0);
    android_.check_update();
    EXPECT_EQ(http_.sent, 1u);  // one at a time
    // A failed reply clears busy without reporting anything, which leaves the next interval free
    // to try again.
    http_.answer(500);
    EXPECT_FALSE(android_.busy);

    clock_.monotonic_now += 30000;
    android_.check_update();
    http_.answer(200, R"({"package":"org.quelmora.tovrinrun","build":25})");
    EXPECT_TRUE(android_.supported_update);
    EXPECT_EQ(found, 1);
    clock_.monotonic_now += 60000;
    android_.check_update();
    EXPECT_EQ(http_.sent, 2u);  // never again once found
}

// Without an activity there is no link to read and no Wi-Fi to ask about, so the calls return
// their empty answers.
TEST_F(DistributionTest, DesktopReportsNothing) {
    desktop_.check_update();
    EXPECT_EQ(http_.sent, 0u);
    EXPECT_FALSE(desktop_.on_wifi());
    EXPECT_FALSE(desktop_.incoming().has_value());
}

}  // namespace
}  // namespace solvane

namespace solvane {
namespace {

// Stands for the page's address, with the same read and forget steps as the activity but no Wi-Fi
// question.
struct FakePage final : OpeningLink {
    std::optional<std::string> address;
    std::optional<std::string> opening_link() override { return address; }
    void forget_opening_link() override { address.reset(); }
};

// The activity is null and the page is passed as an extra argument, so links work while the update
// check sends nothing. As on Android, a challenge is reported once and a link to another host is
// not taken.
TEST_F(DistributionTest, ABrowserPageBringsChallengesButNoUpdates) {
    FakePage page;
    TovrinDistribution browser("play.example.org", http_, clock_, nullptr, &page);
    page.address = "https://play.example.org/play?mode=rewind&runner=Ravu%20K";
    const std::optional<IncomingChallenge> got = browser.incoming();
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->assisted);
    EXPECT_EQ(got->alias, "Ravu K");
    EXPECT_FALSE(browser.incoming().has_value());
    page.address = "https://other.org/play?mode=rewind";
    EXPECT_FALSE(browser.incoming().has_value());
    browser.check_update();  // the page always serves the newest build
    EXPECT_EQ(http_.sent, 0u);
    EXPECT_FALSE(browser.on_wifi());
}

}  // namespace
}  // namespace solvane
