// What the server's replies tell a browser and a cache: never to guess a type, never to frame
// its pages, never to keep a reply that may carry tokens; and paths it will not look up.
#include "server_api.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace solvane {
namespace {

using testing::Backend;
using testing::json;
using testing::signup;
using testing::ticket;

// The web directory, the backend serving it and the client are members, so they exist before the
// constructor's body runs: index.html is written after backend_ was given the directory's path.
class ReplyHeadersTest : public ::testing::Test {
protected:
    ReplyHeadersTest() {
        // A server started as root reads the web build as nobody.
        std::filesystem::permissions(web_.path(), std::filesystem::perms::others_read |
                                                      std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test asks for it. The word "game" in the title is what the
        // control-byte test looks for.
        std::ofstream(web_.file("index.html")) << "<!doctype html><title>game</title>";
    }
    void SetUp() override { ASSERT_TRUE(backend_.ok()) << backend_.problem(); }

    // Hands back httplib's own result, because Answer drops the headers these tests are about. The
    // result is empty when no reply came, so callers assert it before using "->".
    httplib::Result get(const std::string& path) { return api_.client().Get(path.c_str()); }
    httplib::Result post(const std::string& path, const json& body) {
        return api_.client().Post(path.c_str(), {{"apikey", testing::TEST_PUBLISHABLE_KEY}}, body.dump(),
                                  "application/json");
    }

    // The order of these members matters: backend_ takes the path of web_ and api_ the port of
    // backend_. They are destroyed in reverse, so the directory outlasts the server that reads it.
    testing::TempDir web_;
    Backend backend_{{"--web", web_.path()}};
    testing::Api api_{backend_.port()};
};

TEST_F(ReplyHeadersTest, EveryReplyForbidsSniffingPagesForbidFramingAndTokenRepliesAreNotStored) {
    // An empty cache stands for no Cache-Control header, since get_header_value gives "" for a
    // missing one. The reply cannot be copied, so cases are pushed one by one and moved in; a
    // braced list of them would not compile.
    struct Case { const char* what; httplib::Result reply; int status; bool page, tokens; const char* cache = ""; };
    std::vector<Case> cases;
    cases.push_back({"a signup", post("/crew/v1/join-named", signup("Lirae", ticket('a'))), 200, false, true});
    // Checked before the body is read, because the next case needs this signup's refresh token.
    ASSERT_TRUE(cases[0].reply);
    const json joined = json::parse(cases[0].reply->body, nullptr, false);
    cases.push_back({"a refresh", post("/auth/v1/token?grant_type=refresh_token",
                                       {{"refresh_token", joined.value("refresh_token", "")}}),
                     200, false, true});
    // Counted among the token replies although it is refused and carries none: the 400 must be
    // marked no-store as well.
    cases.push_back({"a refused sign-in",
                     post("/auth/v1/token?grant_type=password", {{"email", "a@b.org"}, {"password", "x"}}), 400,
                     false, true});
    cases.push_back({"challenge page", get("/play?mode=rewind"), 200, true, false});
    cases.push_back({"get page", get("/get"), 200, true, false});
    // The game's page is asked for again each time, so that a new build is found.
    cases.push_back({"a web file", get("/web/index.html"), 200, false, false, "no-cache"});
    cases.push_back({"nothing there", get("/nothing"), 404, false, false});
    cases.push_back({"a board", post("/rest/v1/rpc/sv_league_board", {{"p_assisted", false}, {"p_rules", 0}}), 200,
                     false, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.reply);
        EXPECT_EQ(c.reply->status, c.status);
        EXPECT_EQ(c.reply->get_header_value("X-Content-Type-Options"), "nosniff");
        // get_header_value reads just the first match, so the count is what shows a header set
        // twice.
        EXPECT_EQ(c.reply->get_header_value_count("X-Content-Type-Options"), 1u);
        if (c.page) {
            EXPECT_EQ(c.reply->get_header_value("Content-Security-Policy"), "default-src 'none'; frame-ancestors 'none'");
            EXPECT_EQ(c.reply->get_header_value("X-Frame-Options"), "DENY");
        }
        EXPECT_EQ(c.reply->get_header_value("Cache-Control"), c.tokens ? "no-store" : c.cache);
        EXPECT_EQ(c.reply->get_header_value("Pragma"), c.tokens ? "no-cache" : "");
    }
}

TEST_F(ReplyHeadersTest, APathWithAControlByteIsRefused) {
    // The bytes travel percent-encoded. A raw zero byte would end the string at c_str() in get()
    // and the server would see a shorter, ordinary path.
    for (const char* path : {"/web/index.html%00.png", "/web/index.html%00", "/web/index.html%0a.png", "/play%00",
                             "/web/index.html%7f.css"}) {
        SCOPED_TRACE(path);
        const httplib::Result reply = get(path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400);
        EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
        // The page's title holds "game", so its absence shows that the path was not cut at the
        // control byte and index.html served after all.
        EXPECT_EQ(reply->body.find("game"), std::string::npos);
    }
    // The same path without the extra bytes still gives the page, so the 400s above come from
    // those bytes and not from a missing file.
    const httplib::Result page = get("/web/index.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html");
}

}  // namespace
}  // namespace solvane
