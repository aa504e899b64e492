/*
 * Drives the online client through a fake HTTP object, so a test can inspect each request and
 * choose each reply without a network. A test starts an operation, looks at the waiting call at
 * index 0, answers it, and finds the next call of the chain at index 0 again. Time is moved by
 * hand. Files go to a temporary folder, through which one client hands its session and board cache
 * to the next. One fixture serves settings, accounts and staged views; a second, derived from it,
 * adds helpers for syncs and boards.
 */
#include "infrastructure/online/online_texts.h"
#include "infrastructure/online/server_numbers.h"
#include "infrastructure/online/solvane_online.h"
#include "platform/files/posix_files.h"
#include "support/fakes.h"
#include "support/memory_ledger.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>

namespace solvane {
namespace {

using nlohmann::json;
using testing::FakeClock;
using testing::FakeHttp;
namespace texts = online_texts;

const std::string BASE = "https://api.solvane.test";
const std::string KEY = "sv_publishable_abcdefghijklmnop";
const std::string OWNER = "0b7c4c2e-6f1e-4a55-9d51-3c2f0e8a9b11";
// Well formed like OWNER, so when a session with this id is refused, the reason is the mismatch
// and not the id's shape.
const std::string OTHER_OWNER = "11111111-2222-3333-4444-555555555555";

// Encodes without padding, for building keys whose middle part is readable JSON. "a" is 01100001:
// the first six bits, 24, give Y, and the two left over are shifted up to 16 and give Q, so the
// result is "YQ". Empty text gives an empty string.
std::string base64url(const std::string& text) {
    static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    int buffer = 0, bits = 0;
    for (unsigned char c : text) {
        // At most four bits wait from the byte before, so with the new byte twelve are in use and
        // a 16-bit mask loses none. It keeps buffer from growing with the length of the text.
        buffer = ((buffer << 8) | c) & 0xFFFF;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += ALPHABET[(buffer >> bits) & 63];
        }
    }
    if (bits > 0) out += ALPHABET[(buffer << (6 - bits)) & 63];
    return out;
}

// A complete session reply. The client works out the Runner ID SV-ABCDEFGHIJK2 from the email in
// it, as no other field holds one. extra replaces whole top-level fields, so a "user" given there
// would take the place of the entire user object.
json session_body(const std::string& owner = OWNER, json extra = json::object()) {
    json body = {{"access_token", "access-1"},
                 {"refresh_token", "refresh-1"},
                 {"expires_in", 3600},
                 {"user", {{"id", owner}, {"email", "sv-abcdefghijk2@crew.solvane.invalid"},
                           {"user_metadata", {{"alias", "Ravu K"}}}}}};
    body.update(extra);
    return body;
}

// Holds the client and everything it is built on. online_ comes last so that it is destroyed
// first, before the objects it was given and the vectors its callbacks fill. http_.calls holds the
// requests still waiting for an answer, whereas http_.sent counts all that were made, so clearing
// the first does not change the second.
class OnlineClientTest : public ::testing::Test {
protected:
    ProjectSettings settings(const std::string& url = BASE, const std::string& key = KEY) {
        ProjectSettings s;
        s.set("online/base_url", url);
        s.set("online/publishable_key", key);
        s.set("online/registration_enabled", "true");
        return s;
    }
    // The previous client, if there was one, is destroyed here, and references to it end. The new
    // one reads the same folder, so a test writes its files before calling this, or removes the
    // session file when it needs a client without an account.
    SolvaneOnline& start(const ProjectSettings& s) {
        online_ = std::make_unique<SolvaneOnline>(s, http_, files_, clock_, random_, dir_.path());
        online_->attach_ledger(&ledger_);
        online_->on_signed_in([this](const std::string& id) { signed_in_.push_back(id); });
        online_->on_warning([this](const std::string& line) { warnings_.push_back(line); });
        return *online_;
    }
    SolvaneOnline& start() { return start(settings()); }
    void write(const char* name, const json& j) { std::ofstream(dir_.file(name)) << j.dump(); }
    // A missing file gives null. Broken JSON gives a discarded value instead of an exception, so a
    // comparison fails with a message and does not abort the test.
    json read(const char* name) {
        std::ifstream in(dir_.file(name));
        return in ? json::parse(in, nullptr, false) : json();
    }
    // at() throws when no such call is waiting, so an expected request that was not sent cannot
    // pass unnoticed.
    json sent_body(std::size_t i = 0) { return json::parse(http_.calls.at(i).request.body); }
    // Cuts off the server's address by its length alone, so the result is meaningful only for a
    // client started with BASE.
    std::string sent_path(std::size_t i = 0) { return http_.calls.at(i).request.url.substr(BASE.size()); }
    void answer(int code, const json& body) { http_.answer(code, body.dump()); }

    // Signs in with a fresh access token (the sync that follows is answered by the caller).
    void sign_in(SolvaneOnline& online) {
        online.authenticate("SV-ABCDEFGHIJK2", "password123", false, false, "");
        answer(200, session_body());
    }

    testing::TempDir dir_;
    PosixFiles files_;
    FakeHttp http_;
    FakeClock clock_;
    testing::CountingRandom random_;
    testing::MemoryLedger ledger_;
    std::vector<std::string> signed_in_, warnings_;
    std::unique_ptr<SolvaneOnline> online_;
};

// http_ outlives the client, so a reply can still come in for a request whose sender has been
// destroyed. The answer takes the call off the list and must reach no callback that uses the
// client.
TEST_F(OnlineClientTest, AReplyAfterTheClientIsGoneIsDropped) {
    start().refresh_board();
    online_.reset();
    answer(200, json::array());  // must not touch the freed client
    EXPECT_TRUE(http_.calls.empty());
}

// Address and key are judged when the client is built. A plain http address, a path, a query, a
// user name or a six-digit port spoils the address, and a key with the role "service_role" is
// refused where "anon" is accepted. The session file is written first, so an empty account_id()
// shows that a client with bad settings did not take it up.
TEST_F(OnlineClientTest, InvalidSettingsLeaveTheClientInertAndSilent) {
    write(SolvaneOnline::SESSION_FILE, {{"server", BASE}, {"owner", OWNER}, {"refresh", "r"}});
    const std::string anon = "e30." + base64url(R"({"role":"anon","iss":"x"})") + ".sig";
    const std::string service = "e30." + base64url(R"({"role":"service_role"})") + ".sig";
    struct Case { std::string url, key; bool ready; };
    // The first entry spells out Case because the list's element type is deduced from it; the bare
    // braces that follow could not supply it.
    for (const Case& c : {Case{BASE, KEY, true}, {BASE + "/", KEY, true}, {"https://api.test:8443", anon, true},
                          {"https://api.test/v1", KEY, false}, {"http://api.test", KEY, false},
                          {"https://api.test:123456", KEY, false}, {"https://api.test?x=1", KEY, false},
                          {"https://", KEY, false}, {"https://user@api.test", KEY, false},
                          {BASE, service, false}, {BASE, "e30..sig", false}, {BASE, "nodots", false},
                          {BASE, "e30.!!!.sig", false}, {BASE, "sv_publishable_x\r\nX-Evil: 1", false},
                          {"", "", false}}) {
        SCOPED_TRACE(c.url + " " + c.key);
        SolvaneOnline& online = start(settings(c.url, c.key));
        EXPECT_EQ(online.configured(), c.ready);
        if (!c.ready) { EXPECT_EQ(online.account_id(), ""); }  // an inert client reads no files
        // The slash at the end is dropped, so paths that begin with one can be appended directly.
        if (c.url == BASE + "/") { EXPECT_EQ(online.base_url(), BASE); }
        int code = -1;
        if (!c.ready) {
            // A client with bad settings calls back before request() returns, with code 0, the
            // same code as for no reply. A caller that waits for its callback is therefore never
            // left hanging.
            online.request("/rest/v1/rpc/sv_league_board", json::object(), {}, [&](OnlineReply r) { code = r.code; });
            EXPECT_EQ(code, 0);
        }
    }
    EXPECT_EQ(http_.sent, 0u);  // nothing was ever sent, so no key left the device
}

// A saved session is taken whole or not at all: another server, an owner one character short, an
// empty refresh token or one with a line break each leave the client without an account. So does a
// file that is valid JSON but not an object.
TEST_F(OnlineClientTest, ASavedSessionCountsOnlyForThisServerAndAValidOwner) {
    struct Case { json file; bool restored; };
    for (const Case& c : {Case{{{"server", BASE}, {"owner", OWNER}, {"refresh", "r1"}, {"alias", "Kito"},
                                {"runner_id", "SV-ABCDEFGHIJK2"}}, true},
                          {{{"server", "https://other.test"}, {"owner", OWNER}, {"refresh", "r1"}}, false},
                          {{{"server", BASE}, {"owner", OWNER.substr(1)}, {"refresh", "r1"}}, false},
                          {{{"server", BASE}, {"owner", OWNER}, {"refresh", ""}}, false},
                          {{{"server", BASE}, {"owner", OWNER}, {"refresh", "r1\nX: y"}}, false},
                          {json::array({1, 2}), false}}) {
        SCOPED_TRACE(c.file.dump());
        write(SolvaneOnline::SESSION_FILE, c.file);
        SolvaneOnline& online = start();
        EXPECT_EQ(online.account_id(), c.restored ? OWNER : "");
        // Empty even for a restored session, so the first call that needs an access token has to
        // refresh.
        EXPECT_EQ(online.access_token(), "");
        if (c.restored) {
            EXPECT_EQ(online.display_alias(), "Kito");
            EXPECT_EQ(online.crew_id(), "SV-ABCDEFGHIJK2");
        }
    }
    // The alias and Runner ID break their rules here while server, owner and refresh token are
    // good. Both must come out empty instead of being shown.
    write(SolvaneOnline::SESSION_FILE, {{"server", BASE}, {"owner", OWNER}, {"refresh", "r1"}, {"alias", "bad.name"},
                                        {"runner_id", "SV-lower"}});
    EXPECT_EQ(start().display_alias(), "");
    EXPECT_EQ(online_->crew_id(), "");
}

// Each case has one fault, to be found before a request is made. The long address has 250 + 6 =
// 256 characters, and 129 characters are one too many for a password. "nine é ok" has 9 characters
// in 10 bytes, so it is too short for a registration only if characters are counted. Signing in
// and registering report a bad password with different messages.
TEST_F(OnlineClientTest, LocalChecksRefuseBeforeAnythingIsSent) {
    struct Case { std::string identifier, password; bool adult, registration; std::string name; const char* status; };
    for (const Case& c : {Case{"SV-ABCDEFGHIJK2", "1234567", false, false, "", texts::ENTER_DETAILS},
                          {"not-an-email", "password123", false, false, "", texts::ENTER_DETAILS},
                          {std::string(250, 'a') + "@x.org", "password123", false, false, "", texts::ENTER_DETAILS},
                          {"a@b.org", std::string(129, 'p'), false, false, "", texts::ENTER_DETAILS},
                          {"", "password123", false, true, "Ravu", texts::ADULTS_ONLY},
                          {"", "password123", true, true, "7even", texts::CHOOSE_NAME},
                          {"", "short", true, true, "Ravu", texts::CHOOSE_PASSWORD},
                          {"", "nine é ok", true, true, "Ravu", texts::CHOOSE_PASSWORD},
                          {"", std::string(129, 'p'), true, true, "Ravu", texts::SHORTER_PASSWORD}}) {
        SCOPED_TRACE(c.status);
        SolvaneOnline& online = start();
        online.authenticate(c.identifier, c.password, c.adult, c.registration, c.name);
        EXPECT_EQ(online.status(), c.status);
    }
    EXPECT_EQ(http_.sent, 0u);
}

// The Runner ID is turned into an address at the crew domain, and that is what is sent as the
// email. The headers are compared as a complete list, so any extra one, such as a bearer token,
// would fail the test.
TEST_F(OnlineClientTest, ARunnerIdInAnyCaseSignsInWithItsCrewEmail) {
    SolvaneOnline& online = start();
    online.authenticate("sv-abcdefghijk2", "password123", false, false, "");
    EXPECT_EQ(online.status(), texts::CONNECTING);
    EXPECT_TRUE(online.busy());
    EXPECT_EQ(sent_path(), "/auth/v1/token?grant_type=password");
    EXPECT_EQ(sent_body(), json({{"email", "sv-abcdefghijk2@crew.solvane.invalid"}, {"password", "password123"}}));
    const auto& headers = http_.calls[0].request.headers;
    EXPECT_EQ(headers, std::vector<std::string>({"Content-Type: application/json", "apikey: " + KEY}));
    EXPECT_EQ(http_.calls[0].request.max_reply_bytes, 64000u);
    EXPECT_DOUBLE_EQ(http_.calls[0].request.timeout_seconds, 8.0);
}

// The limits seen from the accepted side: 128 accented letters are 256 bytes and still pass, and
// ten of them are enough for a registration, whereas nine characters are refused above. Counting
// bytes would refuse the long password.
TEST_F(OnlineClientTest, PasswordsAreCountedInCharactersAsTheServerCountsThem) {
    std::string accents;
    for (int i = 0; i < 128; ++i) accents += "é";  // 256 bytes
    struct Case { const char* what; std::string identifier, password; bool registration; };
    for (const Case& c : {Case{"sign-in", "a@b.org", accents, false}, {"registration", "", accents, true},
                          {"ten letters", "", "éèêëàâäôöû", true}}) {
        SCOPED_TRACE(c.what);
        // The client of the round before left its request unanswered. It is cleared so that index
        // 0 is the new one.
        http_.calls.clear();
        SolvaneOnline& online = start();
        online.authenticate(c.identifier, c.password, true, c.registration, "Ravu");
        ASSERT_EQ(http_.calls.size(), 1u) << online.status();
        EXPECT_EQ(sent_body()["password"], c.password);
    }
}

// Pairs each reply code and body with the message it must give; code 0 stands for no reply at all.
// The same code can mean different things: a 400 is read differently for a registration and a
// sign-in, and a "weak_password" error has a message of its own.
TEST_F(OnlineClientTest, EveryAuthenticationReplyHasItsMessage) {
    struct Case { bool registration; int code; json body; std::string status; };
    // The account was made but the reply carries no session, so the player is told the Runner ID
    // to sign in with. It goes into the message only if it is a proper one; the case with markup
    // in its place gets the general message.
    const json created = {{"code", "created_sign_in"}, {"runner_id", "SV-ABCDEFGHIJK2"}};
    for (const Case& c : {Case{false, 200, session_body(), texts::SIGNED_IN},
                          {true, 201, session_body(), texts::REGISTERED},
                          {true, 409, json::object(), texts::SAME_PASSWORD},
                          {true, 400, json::object(), texts::CHECK_SIGNUP},
                          {true, 400, {{"error", "weak_password"}}, texts::WEAK_PASSWORD},
                          {false, 400, json::object(), texts::COULD_NOT_CONTINUE},
                          {true, 404, json::object(), texts::NO_NAMED_SIGNUP},
                          {true, 405, json::object(), texts::NO_NAMED_SIGNUP},
                          {false, 429, json::object(), texts::BUSY_SERVER},
                          {true, 201, created, "Your account was created. Use Runner ID SV-ABCDEFGHIJK2 to sign in."},
                          {true, 201, {{"code", "created_sign_in"}, {"runner_id", "<b>x</b>"}}, texts::COULD_NOT_CONTINUE},
                          {false, 0, json(), texts::NO_CONNECTION},
                          {false, 200, session_body("not-an-id"), texts::COULD_NOT_CONTINUE},
                          {false, 200, json::array(), texts::COULD_NOT_CONTINUE},
                          {false, 500, json::object(), texts::COULD_NOT_CONTINUE}}) {
        SCOPED_TRACE(c.body.dump() + " " + std::to_string(c.code));
        http_.calls.clear();
        // The round before may have signed in and saved its session. Without the removal, the new
        // client would start with that account and the check for an empty account_id() would fail.
        std::remove(dir_.file(SolvaneOnline::SESSION_FILE).c_str());
        SolvaneOnline& online = start();
        if (c.registration) online.authenticate("", "password123", true, true, "  Ravu K ");
        else online.authenticate("a@b.org", "password123", false, false, "");
        // The spaces typed around the name are trimmed before it is sent.
        if (c.registration) { EXPECT_EQ(sent_body()["player_name"], "Ravu K"); }
        answer(c.code, c.body);
        EXPECT_EQ(online.status(), c.status);
        EXPECT_FALSE(online.status().find("access-1") != std::string::npos);
        const bool in = c.status == texts::SIGNED_IN || c.status == texts::REGISTERED;
        EXPECT_EQ(online.account_id(), in ? OWNER : "");
        EXPECT_EQ(online.busy(), in);  // a successful sign-in starts a sync at once
    }
}

// The ticket is 16 random bytes in hex. It is saved before an attempt is known to have worked, so
// the second attempt after the 409 sends the same one, and a successful sign-up removes the file.
TEST_F(OnlineClientTest, TheSignupTicketSurvivesAFailedAttemptAndGoesWithSuccess) {
    SolvaneOnline& online = start();
    online.authenticate("", "password123", true, true, "Ravu");
    const std::string ticket = sent_body()["ticket"];
    EXPECT_EQ(ticket, "000102030405060708090a0b0c0d0e0f");
    answer(409, json::object());
    struct stat info {};
    ASSERT_EQ(stat(dir_.file(SolvaneOnline::SIGNUP_FILE).c_str(), &info), 0);
    // Readable and writable by the owner only; the session file below, which holds the refresh
    // token, must be the same.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    online.authenticate("", "password123", true, true, "Ravu");
    EXPECT_EQ(sent_body()["ticket"], ticket);
    answer(200, session_body());
    EXPECT_FALSE(std::ifstream(dir_.file(SolvaneOnline::SIGNUP_FILE)).good());
    EXPECT_EQ(signed_in_, std::vector<std::string>({OWNER}));

    ASSERT_EQ(stat(dir_.file(SolvaneOnline::SESSION_FILE).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Compared whole, so a further field, such as the access token, would fail here.
    EXPECT_EQ(read(SolvaneOnline::SESSION_FILE),
              json({{"server", BASE}, {"owner", OWNER}, {"refresh", "refresh-1"}, {"alias", "Ravu K"},
                    {"runner_id", "SV-ABCDEFGHIJK2"}}));
}

// Without random bytes there is no ticket, and a sign-up that could not be repeated with the same
// ticket is not begun: the status says so and no request goes out.
TEST_F(OnlineClientTest, NoTicketMeansNoSignup) {
    random_.fails = true;
    SolvaneOnline& online = start();
    online.authenticate("", "password123", true, true, "Ravu");
    EXPECT_EQ(online.status(), texts::SIGNUP_NOT_SAVED);
    EXPECT_EQ(http_.sent, 0u);
}

// The figures fit a lifetime held between 60 and 3600 seconds, less a margin of 45. 30 and -5 are
// raised to 60 and give 60 - 45 = 15; 86400 and 1e308 are lowered to 3600 and give 3555. A missing
// value or one sent as text counts as 3600.
TEST_F(OnlineClientTest, TokenLifetimeIsClampedAndUsedWithAMargin) {
    struct Case { json expires_in; double used_for; };
    for (const Case& c : {Case{30, 15}, {86400, 3555}, {json(), 3555}, {"3600", 3555}, {1e308, 3555}, {-5, 15}}) {
        SCOPED_TRACE(c.expires_in.dump());
        SolvaneOnline& online = start();
        json body = session_body();
        if (c.expires_in.is_null()) body.erase("expires_in");
        else body["expires_in"] = c.expires_in;
        ASSERT_TRUE(online.accept_session(body));
        bool ok = false;
        // Half a second before the limit the callback gets true at once. The step of one second
        // below ends half a second past it, and the same call then has to send a request.
        clock_.unix_now += c.used_for - 0.5;
        online.refresh_access([&](bool r) { ok = r; });
        EXPECT_TRUE(ok);
        clock_.unix_now += 1;
        const std::size_t before = http_.sent;
        online.refresh_access([&](bool) {});
        EXPECT_EQ(http_.sent, before + 1);  // now it refreshes
        http_.calls.clear();
    }
}

// A refused session must leave the present one as it was. The second argument names the owner the
// session has to belong to. The other two bodies have a number for an access token and a refresh
// token with a space in it.
TEST_F(OnlineClientTest, ASessionForAnotherAccountOrASessionThatCannotBeSavedIsRefused) {
    SolvaneOnline& online = start();
    ASSERT_TRUE(online.accept_session(session_body()));
    EXPECT_FALSE(online.accept_session(session_body(OTHER_OWNER), OWNER));
    EXPECT_FALSE(online.accept_session(session_body(OWNER, {{"access_token", 5}})));
    EXPECT_FALSE(online.accept_session(session_body(OWNER, {{"refresh_token", "a b"}})));
    EXPECT_EQ(online.refresh_token(), "refresh-1");

    testing::TempDir gone;
    // The folder does not exist, so the session file cannot be written. The session is then
    // refused altogether and not kept in memory alone, where it would be lost at the next start.
    SolvaneOnline unsaved(settings(), http_, files_, clock_, random_, gone.path() + "/missing");
    EXPECT_FALSE(unsaved.accept_session(session_body()));
    EXPECT_EQ(unsaved.account_id(), "");
    EXPECT_EQ(unsaved.access_token(), "");
}

// 400, 401 and 403 mean that the server will not take the token again, so it is dropped;
// "session_expired" only changes the message. After a 500, no reply or a session for someone else
// the token is kept for a later try. The account stays in every case, so the player's own profile
// remains in use.
TEST_F(OnlineClientTest, ARefusedRefreshEndsTheSessionAndOtherFailuresMeanOffline) {
    struct Case { int code; json body; const char* status; bool keeps_refresh; };
    for (const Case& c : {Case{401, json::object(), texts::SIGN_IN_AGAIN, false},
                          {400, json::object(), texts::SIGN_IN_AGAIN, false},
                          {403, json::object(), texts::SIGN_IN_AGAIN, false},
                          {400, {{"error", "invalid_grant"}, {"error_code", "session_expired"}}, texts::SIGN_IN_MONTHLY,
                           false},
                          {500, json::object(), texts::OFFLINE, true},
                          {0, json(), texts::OFFLINE, true},
                          {200, session_body(OTHER_OWNER), texts::OFFLINE, true}}) {
        SCOPED_TRACE(c.code);
        write(SolvaneOnline::SESSION_FILE, {{"server", BASE}, {"owner", OWNER}, {"refresh", "saved"}});
        SolvaneOnline& online = start();
        std::optional<bool> ok;
        online.refresh_access([&](bool r) { ok = r; });
        EXPECT_EQ(sent_body(), json({{"refresh_token", "saved"}}));
        EXPECT_EQ(http_.calls[0].request.headers.size(), 2u);  // no bearer token
        answer(c.code, c.body);
        EXPECT_EQ(ok, false);
        EXPECT_EQ(online.status(), c.status);
        EXPECT_EQ(online.refresh_token().empty(), !c.keeps_refresh);
        EXPECT_EQ(online.account_id(), OWNER);
    }
}

// The reply has to repeat the name that was sent. A 200 with another name counts as not saved, and
// the old alias stays, as it does after each failure.
TEST_F(OnlineClientTest, PlayerNameReplies) {
    struct Case { int code; json body; const char* status; std::string alias; };
    for (const Case& c : {Case{200, "Kito Lan", texts::NAME_SAVED, "Kito Lan"},
                          {200, "Someone Else", texts::NAME_NOT_SAVED, "Ravu K"},
                          {409, json::object(), texts::NAME_NOT_SAVED, "Ravu K"},
                          {404, json::object(), texts::NO_NAME_EDITING, "Ravu K"},
                          {405, json::object(), texts::NO_NAME_EDITING, "Ravu K"},
                          {0, json(), texts::NAME_UNREACHABLE, "Ravu K"},
                          {502, json::object(), texts::NAME_UNREACHABLE, "Ravu K"}}) {
        SCOPED_TRACE(c.body.dump());
        std::remove(dir_.file(SolvaneOnline::SESSION_FILE).c_str());
        SolvaneOnline& online = start();
        ASSERT_TRUE(online.accept_session(session_body()));
        // Leaves only the name request to look at.
        http_.calls.clear();
        online.save_player_name(" Kito Lan ");
        EXPECT_EQ(sent_path(), "/rest/v1/rpc/sv_set_player_name");
        EXPECT_EQ(sent_body(), json({{"p_name", "Kito Lan"}}));
        EXPECT_EQ(http_.calls[0].request.headers.back(), "Authorization: Bearer access-1");
        answer(c.code, c.body);
        EXPECT_EQ(online.name_status(), c.status);
        EXPECT_EQ(online.display_alias(), c.alias);
        EXPECT_FALSE(online.busy());
        if (c.status == texts::NAME_SAVED) {
            EXPECT_EQ(read(SolvaneOnline::SESSION_FILE)["alias"], "Kito Lan");
            // The rows fetched earlier may still carry the old name.
            EXPECT_EQ(sent_path(), "/rest/v1/rpc/sv_league_board");  // the board is fetched again
        }
        http_.calls.clear();
    }
    std::remove(dir_.file(SolvaneOnline::SESSION_FILE).c_str());
    // With the session file removed, this client has no account, and not even a message about the
    // name appears. Once a session is accepted, the same client does check the name and states the
    // rule.
    start().save_player_name("x");
    EXPECT_EQ(online_->name_status(), "");  // no account: nothing happens
    ASSERT_TRUE(online_->accept_session(session_body()));
    online_->save_player_name("7even");
    EXPECT_EQ(online_->name_status(), texts::NAME_RULE);
}

// Callers wait for this callback, so it must come exactly once on each way out: refused before
// sending, refused because another operation is running, or answered. replies is the number of
// calls a step leaves to be answered; with 0 the callback has to have run already.
TEST_F(OnlineClientTest, EveryAccountOperationSaysOnceThatItIsOver) {
    int over = 0;
    const auto count = [&over] { ++over; };
    struct Step { const char* name; std::function<void(SolvaneOnline&)> act; int replies; };
    const std::vector<Step> steps = {
        {"refused locally", [&](SolvaneOnline& o) { o.authenticate("a@b.org", "short", false, false, "", count); }, 0},
        {"no reply", [&](SolvaneOnline& o) { o.authenticate("a@b.org", "password123", false, false, "", count); }, 1},
        {"busy", [&](SolvaneOnline& o) {
             // Has no callback of its own, so the single count comes from the second call, which
             // is turned away while this one is running.
             o.authenticate("a@b.org", "password123", false, false, "");  // never answered
             o.authenticate("a@b.org", "password123", false, false, "", count);
         }, 0},
        {"name without account", [&](SolvaneOnline& o) { o.save_player_name("Kito", count); }, 0},
        {"bad name", [&](SolvaneOnline& o) { ASSERT_TRUE(o.accept_session(session_body())); o.save_player_name("7", count); }, 0},
        {"name answered", [&](SolvaneOnline& o) { ASSERT_TRUE(o.accept_session(session_body())); o.save_player_name("Kito", count); }, 1},
        {"another account meanwhile", [&](SolvaneOnline& o) {
             ASSERT_TRUE(o.accept_session(session_body()));
             o.save_player_name("Kito", count);
             ASSERT_TRUE(o.accept_session(session_body("0b7c4c2e-6f1e-4a55-9d51-3c2f0e8a9b11")));
         }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        std::remove(dir_.file(SolvaneOnline::SESSION_FILE).c_str());
        over = 0;
        SolvaneOnline& online = start();
        step.act(online);
        // Code 0 stands for a connection that gave no reply.
        for (int i = 0; i < step.replies; ++i) http_.answer(0);
        EXPECT_EQ(over, 1);
        http_.calls.clear();
    }
}

// On the device the sign-out is complete at once: account, token and file are gone before any
// answer arrives. The saved refresh token lives on only in the request under way, whose reply
// supplies the access token for the logout.
TEST_F(OnlineClientTest, SigningOutOfARestoredSessionRefreshesFirstSoTheLogoutCounts) {
    write(SolvaneOnline::SESSION_FILE, {{"server", BASE}, {"owner", OWNER}, {"refresh", "saved"}});
    SolvaneOnline& online = start();
    online.sign_out();
    EXPECT_EQ(online.status(), texts::GUEST_MODE);
    EXPECT_EQ(online.account_id(), "");
    EXPECT_EQ(online.refresh_token(), "");
    // An empty id tells the listener that no account is signed in any more.
    EXPECT_EQ(signed_in_, std::vector<std::string>({""}));
    EXPECT_FALSE(std::ifstream(dir_.file(SolvaneOnline::SESSION_FILE)).good());
    EXPECT_EQ(sent_body(), json({{"refresh_token", "saved"}}));
    answer(200, session_body());
    EXPECT_EQ(sent_path(), "/auth/v1/logout?scope=local");
    EXPECT_EQ(http_.calls[0].request.headers.back(), "Authorization: Bearer access-1");
    answer(204, json());
    // The refresh reply was used only for the logout: nothing was taken over or saved.
    EXPECT_EQ(online.account_id(), "");
    EXPECT_FALSE(std::ifstream(dir_.file(SolvaneOnline::SESSION_FILE)).good());
}

// Adds what a sync needs. Its calls come in a fixed order: the player's name, the pending runs one
// by one, the bests, and then the board if a run went in. Tests answer them in that order.
class SyncTest : public OnlineClientTest {
protected:
    // Hands the session straight to the client, so that a test need not answer a sign-in request
    // first.
    SolvaneOnline& signed_in_online() {
        SolvaneOnline& online = start();
        EXPECT_TRUE(online.accept_session(session_body()));
        return online;
    }
    // Answers the player-name call that opens every sync.
    void answer_name() {
        ASSERT_EQ(sent_path(), "/rest/v1/rpc/sv_my_player_name");
        answer(200, "Ravu K");
    }
};

// Run b is added as one not to be submitted, and no request is made for it. A plain run goes to
// sv_submit_run without rules, seed or inputs; the one that has them goes to sv_league_submit with
// all three. Each request is sent only after the one before was answered.
TEST_F(SyncTest, PendingRunsGoToTheRightEndpointOldestFirstAndAreAcknowledgedOnce) {
    ledger_.add("a", true);
    ledger_.add("b", false);
    ledger_.add("c", true, {{"rules", 3}, {"seed", 77}, {"inputs", "40J 1200C"}});
    SolvaneOnline& online = signed_in_online();
    online.sync();
    // Already set when the sync starts: the next one is due 15 seconds on, by the monotonic clock.
    EXPECT_EQ(online.next_sync(), clock_.monotonic_now + 15000);
    answer_name();
    EXPECT_EQ(sent_path(), "/rest/v1/rpc/sv_submit_run");
    EXPECT_EQ(sent_body(), json({{"p_run_id", "a"}, {"p_score", 120}, {"p_duration_ms", 30000}, {"p_water", 4},
                                 {"p_assisted", false}}));
    answer(200, true);
    EXPECT_EQ(sent_path(), "/rest/v1/rpc/sv_league_submit");
    EXPECT_EQ(sent_body()["p_rules"], 3);
    EXPECT_EQ(sent_body()["p_seed"], 77);
    EXPECT_EQ(sent_body()["p_inputs"], "40J 1200C");
    answer(200, true);
    EXPECT_EQ(sent_path(), "/rest/v1/rpc/sv_league_mine");
    EXPECT_EQ(sent_body(), json({{"p_rules", 0}}));
    answer(200, json::parse(R"([{"assisted":false,"score":900,"position":3,"needed":40}])"));
    EXPECT_EQ(ledger_.acknowledged, (std::map<std::string, int>{{"a", 1}, {"c", 1}}));
    EXPECT_EQ(ledger_.merged.size(), 1u);
    EXPECT_EQ(online.confirmed_rank(false)->position, 3);
    EXPECT_EQ(online.status(), texts::SIGNED_IN);
    EXPECT_FALSE(online.busy());
    EXPECT_EQ(sent_path(), "/rest/v1/rpc/sv_league_board");  // a run was submitted
}

// Two account switches during a sync can leave the new profile's history at the old one's
// address; the same ledger attached again stands for that.
TEST_F(SyncTest, ASyncBegunBeforeAnAccountSwitchTouchesNoHistoryEvenAtTheSameAddress) {
    ledger_.add("a", true);
    SolvaneOnline& online = signed_in_online();
    online.sync();
    answer_name();
    ASSERT_EQ(sent_path(), "/rest/v1/rpc/sv_submit_run");
    testing::MemoryLedger other;
    // Attaching a ledger, even the same one again, cuts the running sync off from it. Comparing
    // addresses would not do, since ledger_ is back in its old place when the reply comes.
    online.attach_ledger(&other);
    online.attach_ledger(&ledger_);
    // The server took the run, but the reply belongs to the old attachment. The run stays pending
    // and is sent again by the next sync, so an acknowledgement is put off and not given to the
    // wrong history.
    answer(200, true);
    EXPECT_TRUE(ledger_.acknowledged.empty());
    EXPECT_TRUE(ledger_.is_pending("a"));
    EXPECT_FALSE(online.busy());
    EXPECT_TRUE(http_.calls.empty());  // nothing more is sent for the old attachment
    online.sync();  // the next one works on the ledger now attached
    answer_name();
    answer(200, true);
    EXPECT_EQ(ledger_.acknowledged, (std::map<std::string, int>{{"a", 1}}));
}

// Only a 200 with the JSON value true counts as accepted; false or the text "true" leaves the run
// pending. 400, 409 and 422 reject it for good. A 429 holds back this run alone, a 401 ends the
// submissions but not the call for the bests, and a 503 or no reply ends the whole sync.
TEST_F(SyncTest, RetryableRefusalsKeepRunsPendingAndDefinitiveOnesRejectThem) {
    struct Case { int code; json body; bool pending; bool rejected; bool goes_on; };
    for (const Case& c : {Case{200, false, true, false, true},
                          {200, "true", true, false, true},
                          {429, json::object(), true, false, true},
                          {401, json::object(), true, false, false},
                          {400, json::object(), false, true, true},
                          {409, json::object(), false, true, true},
                          {422, json{{"error", "run_does_not_replay"}}, false, true, true},
                          {503, json::object(), true, false, false},
                          {0, json(), true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.body.dump());
        // Replaces the content and not the object, so every round starts with the same two unsent
        // runs in the ledger the clients are given.
        ledger_ = {};
        ledger_.add("a", true);
        ledger_.add("b", true);
        SolvaneOnline& online = signed_in_online();
        online.sync();
        answer_name();
        answer(c.code, c.body);
        EXPECT_EQ(ledger_.is_pending("a"), c.pending);
        EXPECT_EQ(ledger_.find("a")->value("rejected", false), c.rejected);
        if (c.goes_on) {
            EXPECT_EQ(sent_body()["p_run_id"], "b");
            answer(200, true);
        }
        EXPECT_EQ(online.board_tab().live, false);
        if (c.code == 0 || c.code >= 500) {
            EXPECT_EQ(online.status(), texts::OFFLINE);
            EXPECT_TRUE(http_.calls.empty());  // no further run, no bests
        } else {
            // Checked before the bests are answered: a run left pending shows in the status while
            // the sync is still going on.
            if (c.pending) { EXPECT_EQ(online.status(), texts::AWAITING_SYNC); }
            ASSERT_FALSE(http_.calls.empty());
            EXPECT_EQ(sent_path(), "/rest/v1/rpc/sv_league_mine");
            answer(200, json::array());
        }
        // The server no longer takes the token, whatever lifetime it had left. An expiry of 0
        // makes the next use refresh it first.
        if (c.code == 401) { EXPECT_EQ(online.expires_at(), 0); }
        EXPECT_FALSE(online.busy());
        http_.calls.clear();
    }
}

// Run a is taken, b meets the 401 and c is not tried. Both that were not taken stay pending, and
// the next sync opens with a refresh and not with the name call, because the token is known to be
// dead.
TEST_F(SyncTest, A401OnTheSecondOfThreeRunsRefreshesBeforeTheNextSync) {
    for (const char* id : {"a", "b", "c"}) ledger_.add(id, true);
    SolvaneOnline& online = signed_in_online();
    online.sync();
    answer_name();
    answer(200, true);
    answer(401, json::object());
    answer(401, json::object());  // the bests call with the dead token
    EXPECT_FALSE(ledger_.is_pending("a"));
    EXPECT_TRUE(ledger_.is_pending("b"));
    EXPECT_TRUE(ledger_.is_pending("c"));
    http_.calls.clear();
    online.sync();
    EXPECT_EQ(sent_path(), "/auth/v1/token?grant_type=refresh_token");
}

// On a link slower than the interval, syncs back to back would keep the client busy, and with it
// the greyed-out Sign out, for as long as the link stays slow.
TEST_F(SyncTest, TheNextSyncIsDueAnIntervalAfterASlowSyncEnds) {
    // The sync takes 20 + 5 = 25 seconds, longer than the 15 between syncs. Counted from its
    // start, the next would be due already; the due time is therefore set anew when it ends.
    SolvaneOnline& online = signed_in_online();
    online.sync();
    clock_.monotonic_now += 20000;
    answer_name();
    clock_.monotonic_now += 5000;
    answer(200, json::array());  // the bests
    EXPECT_FALSE(online.busy());
    EXPECT_EQ(online.next_sync(), clock_.monotonic_now + 15000);
}

// 53 runs are three more than are kept, so r0 to r2, the oldest, are given up. The first one sent
// is r3, the oldest of those that remain.
TEST_F(SyncTest, OnlyTheNewestFiftyPendingRunsStayPending) {
    for (int i = 0; i < 53; ++i) ledger_.add("r" + std::to_string(i), true);
    SolvaneOnline& online = signed_in_online();
    online.sync();
    answer_name();
    EXPECT_FALSE(ledger_.is_pending("r0"));
    EXPECT_FALSE(ledger_.is_pending("r2"));
    EXPECT_TRUE(ledger_.is_pending("r3"));
    EXPECT_EQ(sent_body()["p_run_id"], "r3");
}

// The sync after a sign-up must not replace the welcome with its own status. The total of three
// requests is the sign-up, the name and the bests; the extra sync() while one is running adds
// none.
TEST_F(SyncTest, AWelcomeMessageOutlivesASyncAndSyncsNeverOverlap) {
    SolvaneOnline& online = start();
    online.authenticate("", "password123", true, true, "Ravu");
    answer(200, session_body());
    EXPECT_TRUE(online.busy());
    online.sync();  // one is already running
    answer_name();
    answer(200, json::array());
    EXPECT_TRUE(http_.calls.empty());
    EXPECT_EQ(online.status(), texts::REGISTERED);
    EXPECT_EQ(http_.sent, 3u);
}

TEST_F(SyncTest, HostileBestsAndRanksAreDropped) {
    SolvaneOnline& online = signed_in_online();
    online.sync();
    answer_name();
    answer(200, json::parse(R"([
        {"assisted":false,"score":500,"position":"1"},
        {"assisted":false,"score":500,"position":1e308},
        {"assisted":false,"score":500,"position":-1},
        {"assisted":false,"score":500,"position":2.5},
        {"assisted":false,"score":1e300,"position":1},
        {"assisted":"true","score":500,"position":1},
        {"assisted":true,"score":700,"position":4,"needed":"lots"},
        {"assisted":true,"score":600,"position":9,"needed":null},
        [1,2], "text", null
    ])"));
    // Each of the five standard entries has a bad position or score, and none may become a rank.
    // The last assisted entry does, since a null "needed" is no obstacle.
    EXPECT_FALSE(online.confirmed_rank(false).has_value());
    EXPECT_EQ(online.confirmed_rank(true)->position, 9);
    // More are merged than become ranks: a score can count as a best although its position is
    // unusable.
    EXPECT_EQ(ledger_.merged.size(), 6u);  // a boolean flag and a real, finite score
    EXPECT_FALSE(online.busy());
}

// A missing or null position is allowed and leaves the place unknown, but a position that is
// present and wrong, such as 0, costs the whole row. So do a score of 200000, a score sent as
// text, and an alias that is bad, missing or not text.
TEST_F(SyncTest, BoardRowsShownAreOnlyThoseThatHoldUp) {
    const json rows = json::parse(R"([
        {"alias":"Ravu K","score":900,"position":1},
        {"alias":"bad.name","score":800,"position":2},
        {"alias":"Kito","score":"700","position":3},
        {"alias":"Lirae","score":700},
        {"alias":"Ozi","score":650,"position":null},
        {"alias":"Dalune","score":600,"position":0},
        {"alias":"Veska","score":200000,"position":5},
        {"alias":12,"score":5,"position":6},
        {"score":5}, 7
    ])");
    const std::vector<BoardRow> shown = showable_rows(rows);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].alias, "Ravu K");
    EXPECT_EQ(shown[1].alias, "Lirae");
    EXPECT_FALSE(shown[1].position.has_value());
    EXPECT_EQ(shown[2].alias, "Ozi");  // a null position counts as none
    EXPECT_FALSE(shown[2].position.has_value());
    EXPECT_TRUE(showable_rows(json("not a list")).empty());
}

// A staged state goes in as typed values and must come out of the client's views as they went in,
// on the tab each was given for.
TEST_F(OnlineClientTest, AStagedBoardAndRanksAreShownAsStaged) {
    SolvaneOnline& online = start();
    SolvaneOnline::Staged state;
    // The tab is given as assisted, with its places, not loading and live; the middle place is
    // empty. other_board is for the tab that is not open, here the standard one, and appears once
    // choose_board(false) is called.
    state.board = {true, BoardPlaces{BoardRow{"Ravu K", 900, 1}, std::nullopt, BoardRow{"Miruva", 700, {}}}, false, true};
    state.other_board = BoardPlaces{BoardRow{"Ozi", 500, 4}};
    state.standard_rank = ConfirmedRank{3, 800, 140};
    state.assisted_rank = ConfirmedRank{1, 900, {}};
    online.stage(state);

    const BoardTab tab = online.board_tab();
    EXPECT_TRUE(tab.assisted);
    EXPECT_TRUE(tab.live);
    EXPECT_FALSE(tab.loading);
    ASSERT_TRUE(tab.places);
    ASSERT_EQ(tab.places->size(), 3u);
    EXPECT_EQ((*tab.places)[0]->alias, "Ravu K");
    EXPECT_EQ((*tab.places)[0]->position, 1);
    EXPECT_FALSE((*tab.places)[1]) << "a place that could not be shown keeps its place";
    EXPECT_EQ((*tab.places)[2]->score, 700);
    EXPECT_FALSE((*tab.places)[2]->position);
    online.choose_board(false);
    ASSERT_TRUE(online.board_tab().places);
    EXPECT_EQ((*online.board_tab().places)[0]->alias, "Ozi");

    const std::optional<ConfirmedRank> standard = online.confirmed_rank(false);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->position, 3);
    EXPECT_EQ(standard->needed, 140);
    const std::optional<ConfirmedRank> assisted = online.confirmed_rank(true);
    ASSERT_TRUE(assisted);
    EXPECT_EQ(assisted->score, 900);
    EXPECT_FALSE(assisted->needed);
}

// The reply must be a list with exactly one entry, a position of at least 1 and a score from 0 up
// to a limit below 108001. 3.0 passes as a whole number. Converting 1e300 to an integer type is
// undefined in C++, so the range has to be checked before the conversion.
TEST(ServerNumbers, AChallengeRankIsOneEntryWithNumbersInRange) {
    struct Case { const char* reply; bool taken; };
    for (const Case& c : {Case{R"([{"position":3,"score":700}])", true},
                          {R"([{"position":3.0,"score":700}])", true},
                          {R"([{"position":3,"score":700},{"position":4,"score":600}])", false},
                          {R"([])", false},
                          {R"([{"position":0,"score":700}])", false},
                          {R"([{"position":3,"score":-1}])", false},
                          {R"([{"position":3,"score":108001}])", false},
                          {R"([{"position":1e300,"score":5}])", false},
                          {R"([{"position":"3","score":5}])", false},
                          {R"({"position":3,"score":5})", false}}) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(challenge_rank_of(json::parse(c.reply)).has_value(), c.taken);
    }
    EXPECT_EQ(challenge_rank_of(json::parse(R"([{"position":3,"score":700}])"))->position, 3);
}

// The first reply is stored under the tab it was asked for, although another is chosen by then,
// and the fetch for the new tab follows by itself. When that one fails, the rows already stored
// stay; the tab merely stops loading and is not live.
TEST_F(SyncTest, SwitchingTabsWhileLoadingFetchesTheNewTabToo) {
    SolvaneOnline& online = start();
    int announcements = 0;
    online.on_rankings_changed([&] { ++announcements; });
    online.refresh_board();
    online.refresh_board();  // one fetch at a time
    EXPECT_EQ(http_.sent, 1u);
    EXPECT_EQ(sent_body(), json({{"p_assisted", false}, {"p_rules", 0}}));
    EXPECT_EQ(http_.calls[0].request.headers.size(), 2u);  // the board is public: no token
    online.choose_board(true);
    answer(200, json::parse(R"([{"alias":"Ravu","score":5,"position":1}])"));
    EXPECT_TRUE(online.board_tab().loading);
    EXPECT_EQ(sent_body()["p_assisted"], true);
    answer(500, json::object());
    EXPECT_FALSE(online.board_tab().loading);
    EXPECT_FALSE(online.board_tab().live);
    EXPECT_EQ(online.stored_boards()["false"][0]["alias"], "Ravu");
    EXPECT_EQ(announcements, 2);
    // The cache names the server it came from, so that the rows can be left out after a change of
    // server.
    EXPECT_EQ(read(SolvaneOnline::BOARD_FILE), json({{"server", BASE}, {"boards", online.stored_boards()}}));
}

// Two requests made during a fetch are remembered as one, so three calls lead to two fetches. The
// second is needed because the first reply may have been made before the new run counted: only the
// later one has both rows.
TEST_F(SyncTest, ABoardAskedForWhileLoadingIsFetchedOnceMoreAfterwards) {
    SolvaneOnline& online = start();
    int announcements = 0;
    online.on_rankings_changed([&] { ++announcements; });
    online.refresh_board();  // the board screen opens
    online.refresh_board();  // a sync submits a run while those rows are on their way
    online.refresh_board();
    answer(200, json::parse(R"([{"alias":"Kito","score":9,"position":1}])"));
    EXPECT_TRUE(online.board_tab().loading);
    ASSERT_EQ(http_.calls.size(), 1u);  // exactly one more fetch, for the same tab
    EXPECT_EQ(sent_body()["p_assisted"], false);
    answer(200, json::parse(R"([{"alias":"Kito","score":9,"position":1},{"alias":"Ravu","score":5,"position":2}])"));
    EXPECT_FALSE(online.board_tab().loading);
    EXPECT_TRUE(online.board_tab().live);
    EXPECT_EQ(online.stored_boards()["false"].size(), 2u);
    EXPECT_EQ(announcements, 2);
    EXPECT_TRUE(http_.calls.empty());
}

TEST_F(SyncTest, TheBoardCacheCountsOnlyForThisServerAndASmallFile) {
    const json boards = {{"false", json::array({{{"alias", "Ravu"}, {"score", 5}}})}};
    write(SolvaneOnline::BOARD_FILE, {{"server", BASE}, {"boards", boards}});
    EXPECT_EQ(start().stored_boards(), boards);
    // Rows from the cache may be shown, but they do not count as live until a fetch has succeeded.
    EXPECT_FALSE(online_->board_tab().live);
    write(SolvaneOnline::BOARD_FILE, {{"server", "https://other.test"}, {"boards", boards}});
    EXPECT_EQ(start().stored_boards(), json::object());
    // Server and boards are good here. The padding alone brings the file above 64000 bytes, so it
    // must be ignored for its size.
    write(SolvaneOnline::BOARD_FILE, {{"server", BASE}, {"boards", boards}, {"pad", std::string(64000, 'x')}});
    EXPECT_EQ(start().stored_boards(), json::object());
}

}  // namespace
}  // namespace solvane
