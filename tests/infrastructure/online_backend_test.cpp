// The online client against the real backend on loopback, and against a hostile one.
#include "infrastructure/online/online_texts.h"
#include "infrastructure/online/profile_run_ledger.h"
#include "infrastructure/online/runner_id.h"
#include "infrastructure/online/server_numbers.h"
#include "infrastructure/online/solvane_online.h"
#include "platform/files/posix_files.h"
#include "platform/http/curl_http.h"
#include "support/backend.h"
#include "support/loopback_server.h"
#include "support/memory_ledger.h"
#include "support/profile_document_seam.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace solvane {
namespace {

using nlohmann::json;

// The longest an access token lasts, as the client takes it.
constexpr double TOKEN_LIFETIME = 3600;

// The system's clock, moved ahead when a test needs the access token to have run out.
struct AheadClock final : Clock {
    // Only the wall clock moves. monotonic_ms() keeps giving the system's own count, so intervals
    // measured with it are not disturbed by a jump. Jumps add up: two of TOKEN_LIFETIME put
    // unix_seconds() 7200 seconds ahead.
    SystemClock system;
    double ahead_seconds = 0;
    double unix_seconds() const override { return system.unix_seconds() + ahead_seconds; }
    std::int64_t monotonic_ms() const override { return system.monotonic_ms(); }
};
namespace texts = online_texts;

// Holds one client together with the file, clock, random and HTTP objects it is built on. online_
// is declared last and so destroyed first, while those objects, the ledger and the warnings_
// vector its callback writes to still exist; keep it below them. A test starts an operation, lets
// settle() pump the HTTP object and then looks at the client.
class OnlineTest : public ::testing::Test {
protected:
    ProjectSettings settings(const std::string& origin) {
        ProjectSettings s;
        s.set("online/base_url", origin);
        s.set("online/publishable_key", testing::TEST_PUBLISHABLE_KEY);
        s.set("online/registration_enabled", "true");
        return s;
    }
    // Puts a new client over the same folder, which is how a test plays a restart: what the new
    // one knows of an account it has read from dir_. The assignment destroys the old client, so a
    // reference from an earlier start() must not be used afterwards.
    SolvaneOnline& start(const std::string& origin) {
        online_ = std::make_unique<SolvaneOnline>(settings(origin), http_, files_, clock_, random_, dir_.path());
        online_->attach_ledger(&ledger_);
        online_->on_warning([this](const std::string& line) { warnings_.push_back(line); });
        return *online_;
    }
    // Runs the main loop until every call has been answered.
    void settle() {
        // One answer can set off the next call, as a sign-in does with a sync, so busy() and the
        // board's loading flag have to drop as well as the number of calls in flight. The deadline
        // turns a call that hangs into a failed test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while ((http_.in_flight() > 0 || online_->busy() || online_->board_tab().loading) &&
               std::chrono::steady_clock::now() < deadline)
            http_.pump(10);
        // An ASSERT in a helper leaves only the helper. The test itself goes on after a failure
        // here, and its later checks may then fail as a consequence.
        ASSERT_EQ(http_.in_flight(), 0u) << "the client is still waiting";
    }
    // Sends a request with the token the caller gives, not the one the client holds; by default it
    // is empty. The callback writes to locals by reference, so the function has to stay in its
    // loop until the callback has run.
    OnlineReply call(const std::string& path, const json& body, const std::string& token = {}) {
        OnlineReply out;
        bool done = false;
        online_->request(path, body, token, [&](OnlineReply r) {
            out = std::move(r);
            done = true;
        });
        while (!done) http_.pump(10);
        return out;
    }
    // A file that cannot be opened gives an empty string, so a missing file and an empty one look
    // alike here.
    std::string file_text(const char* name) {
        std::ifstream in(dir_.file(name));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    testing::TempDir dir_;
    PosixFiles files_;
    AheadClock clock_;
    SystemRandom random_;
    testing::MemoryLedger ledger_;
    std::vector<std::string> warnings_;
    CurlHttp http_{testing::test_certificate().certificate};
    std::unique_ptr<SolvaneOnline> online_;
};

// Runs the client against the real server, with sql() to read and change the database behind the
// client's back. SetUp() ends the test with the backend's own description of the problem if it did
// not come up. The row counts in the tests rely on a database without sessions or runs from
// another test.
class BackendTest : public OnlineTest {
protected:
    void SetUp() override { ASSERT_TRUE(backend_.ok()) << backend_.problem(); }
    // Registers a new adult player and waits for the sync that follows a sign-up. Any saved
    // session is removed first, so the client starts without an account.
    SolvaneOnline& join(const std::string& name, const std::string& password = "correct horse") {
        std::remove(dir_.file(SolvaneOnline::SESSION_FILE).c_str());
        SolvaneOnline& online = start(backend_.origin());
        online.authenticate("", password, true, true, name);
        settle();
        // By now the sync has ended too, so its own status must not have replaced the welcome.
        EXPECT_EQ(online.status(), texts::REGISTERED);
        return online;
    }
    testing::Backend backend_{testing::MADE_UP_RUNS};
};

// Takes one account through sign-up, renaming, sign-out, sign-in by Runner ID and two refreshes.
// Each step builds on what the one before left on the server, so the order matters.
TEST_F(BackendTest, AccountLifecycle) {
    SolvaneOnline& online = join("Ravu K");
    const std::string account = online.account_id(), runner = online.crew_id();
    EXPECT_TRUE(is_runner_id(runner));
    EXPECT_EQ(online.display_alias(), "Ravu K");
    EXPECT_FALSE(std::ifstream(dir_.file(SolvaneOnline::SIGNUP_FILE)).good());
    const std::string saved = file_text(SolvaneOnline::SESSION_FILE);
    EXPECT_EQ(saved.find("correct horse"), std::string::npos);  // the password is never stored
    // The access token is kept out of the file as well; a restarted client has to get a new one
    // with the refresh token.
    EXPECT_EQ(saved.find(online.access_token()), std::string::npos);

    online.save_player_name("Kito Lan");
    settle();
    EXPECT_EQ(online.name_status(), texts::NAME_SAVED);
    // Asked of the database, since name_status() shows only what the client believes.
    EXPECT_EQ(backend_.sql("SELECT player_name FROM accounts"), "Kito Lan");

    // Sign out, then back in by Runner ID typed in lower case.
    std::string old_access = online.access_token();
    online.sign_out();
    settle();
    EXPECT_EQ(online.status(), texts::GUEST_MODE);
    // The token was copied before the sign-out and its lifetime has not passed, so a 401 shows
    // that the server itself ended the session.
    EXPECT_EQ(call("/rest/v1/rpc/sv_my_player_name", json::object(), old_access).code, 401);
    std::string lower = runner;
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the cast to unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    online.authenticate(lower, "correct horse", false, false, "");
    settle();
    EXPECT_EQ(online.status(), texts::SIGNED_IN);
    EXPECT_EQ(online.account_id(), account);
    // The new name comes back and not the one given at sign-up, so it was read from the account.
    EXPECT_EQ(online.display_alias(), "Kito Lan");

    // Refresh rotates the token; the rotated one, used again, ends the session.
    const std::string first_refresh = online.refresh_token();
    // While its access token is fresh, the client answers refresh_access() without asking the
    // server. A jump of a full lifetime makes it send the refresh.
    clock_.ahead_seconds += TOKEN_LIFETIME;  // the access token has run out
    bool refreshed = false;
    online.refresh_access([&](bool ok) { refreshed = ok; });
    settle();
    EXPECT_TRUE(refreshed);
    EXPECT_NE(online.refresh_token(), first_refresh);
    EXPECT_EQ(call("/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", first_refresh}}).code, 400);
    clock_.ahead_seconds += TOKEN_LIFETIME;  // the access token has run out
    // refreshed is still true from the first round, so the check below also proves that the
    // callback ran again. This refresh uses the newer token and fails all the same, because the
    // spent one was sent again.
    online.refresh_access([&](bool ok) { refreshed = ok; });
    settle();
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(online.status(), texts::SIGN_IN_AGAIN);
    EXPECT_EQ(online.refresh_token(), "");
    EXPECT_EQ(online.account_id(), account);  // the member profile stays; syncs stop
}

// The session's age is set in the database, one minute past 30 days, because the server judges it;
// ahead_seconds moves only the client's clock and makes it refresh. The refusal has its own
// message, apart from the general one to sign in again.
TEST_F(BackendTest, ASignInOlderThanThirtyDaysMustBeRenewedAndThePlayerIsToldWhy) {
    SolvaneOnline& online = join("Lirae");
    const std::string runner = online.crew_id();
    backend_.sql("UPDATE sessions SET created_at = now() - interval '30 days 1 minute'");
    clock_.ahead_seconds += TOKEN_LIFETIME;  // the access token has run out
    // Starts empty, so a callback that never ran cannot pass for one that said false.
    std::optional<bool> refreshed;
    online.refresh_access([&](bool ok) { refreshed = ok; });
    settle();
    EXPECT_EQ(refreshed, false);
    EXPECT_EQ(online.status(), texts::SIGN_IN_MONTHLY);
    EXPECT_EQ(online.refresh_token(), "");
    online.authenticate(runner, "correct horse", false, false, "");
    settle();
    EXPECT_EQ(online.status(), texts::SIGNED_IN);
}

TEST_F(BackendTest, SignInByEmailAndARestoredSessionSignsOutForReal) {
    char hash[crypto_pwhash_STRBYTES];
    // 14 is the password's length in bytes without the closing zero. The lowest limits keep the
    // hash cheap, and a result other than 0 means that no hash was made.
    ASSERT_EQ(crypto_pwhash_str(hash, "adult password", 14, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    backend_.sql("INSERT INTO accounts (email, password_hash, player_name) VALUES ('coach@school.example', '" +
                 std::string(hash) + "', 'Coach')");
    SolvaneOnline& online = start(backend_.origin());
    online.authenticate("Coach@School.example", "wrong password", false, false, "");
    settle();
    EXPECT_EQ(online.status(), texts::COULD_NOT_CONTINUE);
    online.authenticate("coach@school.example", "adult password", false, false, "");
    settle();
    EXPECT_EQ(online.status(), texts::SIGNED_IN);
    // This account was made with an email address, so there is no Runner ID to show.
    EXPECT_EQ(online.crew_id(), "");
    EXPECT_EQ(online.display_alias(), "Coach");

    // A restart restores the session without an access token; signing out still ends it on the server.
    SolvaneOnline& restored = start(backend_.origin());
    EXPECT_EQ(restored.account_id(), online_->account_id());
    EXPECT_EQ(restored.access_token(), "");
    restored.sign_out();
    settle();
    // The logout call needs an access token and the restored client had none, so sign_out() must
    // have refreshed first for the server to mark the session revoked.
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM sessions WHERE NOT revoked"), "0");
}

// Five runs with different fates: 1 and 3 count on the standard board and 4 on the assisted one, 2
// is added as a run that is not to be submitted, and 5 claims 99999 points in one second and is
// refused. They are in the ledger before the account exists.
TEST_F(BackendTest, RunSyncSubmitsEachRunOnceAndBringsBackRanks) {
    ledger_.add("00000000000000000000000000000001", true);
    ledger_.add("00000000000000000000000000000002", false, {{"score", 5000}});
    ledger_.add("00000000000000000000000000000003", true,
                {{"rules", 3}, {"seed", 991}, {"score", 900}, {"duration_ms", 60000}});
    ledger_.add("00000000000000000000000000000004", true, {{"assisted", true}, {"rules", 2}, {"seed", 5}});
    ledger_.add("00000000000000000000000000000005", true, {{"score", 99999}, {"duration_ms", 1000}});  // implausible
    SolvaneOnline& online = join("Lirae");  // the sync after signup submits them
    settle();
    EXPECT_EQ(ledger_.acknowledged.size(), 3u);
    EXPECT_FALSE(ledger_.is_pending("00000000000000000000000000000005"));
    // A final refusal takes a run off the pending list just as an acknowledgement does; the
    // rejected flag tells the two apart.
    EXPECT_TRUE(ledger_.find("00000000000000000000000000000005")->value("rejected", false));
    // Runs 1 and 4 have the ledger's default score of 120 and run 3 has 900: 120 + 900 + 120 =
    // 1140. Run 2's 5000 would show in the sum had it been sent.
    EXPECT_EQ(backend_.sql("SELECT count(*) || ' ' || sum(score) FROM runs"), "3 1140");
    EXPECT_EQ(online.confirmed_rank(false)->score, 900);
    EXPECT_EQ(online.confirmed_rank(false)->position, 1);
    EXPECT_EQ(online.confirmed_rank(true)->score, 120);
    EXPECT_EQ(ledger_.merged.size(), 2u);

    // The board was fetched because runs went in; a second sync sends nothing again.
    ASSERT_EQ(showable_rows(online.stored_boards()["false"]).size(), 1u);
    // Runs 1 and 3 are both standard runs by Lirae, yet the board has a single row for the player.
    EXPECT_EQ(showable_rows(online.stored_boards()["false"])[0].alias, "Lirae");
    EXPECT_TRUE(online.board_tab().live);
    online.sync();
    settle();
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), "3");
    for (const auto& [id, times] : ledger_.acknowledged) EXPECT_EQ(times, 1) << id;

    // Asked without a token and with the name in lower case; the server still finds the player's
    // best.
    const OnlineReply rank = call("/rest/v1/rpc/sv_challenge_rank",
                                  json{{"p_alias", "lirae"}, {"p_assisted", false}, {"p_rules", 0}});
    EXPECT_EQ(rank.code, 200);
    EXPECT_EQ(rank.data, json::parse(R"([{"position":1,"score":900}])"));
    // refresh_board() fetches the tab that is chosen at the time, so the choice comes first.
    online.choose_board(true);
    online.refresh_board();
    settle();
    EXPECT_EQ(online.stored_boards()["true"][0]["score"], 120);
}

// The runs are added after join() has settled, so the first sync that could send them meets a dead
// server. The same client then carries on with its session once the server is back.
TEST_F(BackendTest, AServerThatDiesLeavesEveryRunPendingAndALaterSyncSendsEachOnce) {
    SolvaneOnline& online = join("Veska");
    for (const char* id : {"0000000000000000000000000000000a", "0000000000000000000000000000000b"})
        ledger_.add(id, true);
    backend_.kill_server();
    online.sync();
    settle();
    EXPECT_EQ(online.status(), texts::OFFLINE);
    EXPECT_TRUE(ledger_.is_pending("0000000000000000000000000000000a"));
    EXPECT_TRUE(ledger_.is_pending("0000000000000000000000000000000b"));
    ASSERT_TRUE(backend_.restart_server());
    online.sync();
    settle();
    // Both runs are acknowledged by now, so this sync has none left to submit. A repeat would show
    // in the acknowledgement counts below.
    online.sync();
    settle();
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), "2");
    EXPECT_EQ(ledger_.acknowledged.size(), 2u);
    for (const auto& [id, times] : ledger_.acknowledged) EXPECT_EQ(times, 1) << id;
}

// Here the client works on a real profile through ProfileRunLedger instead of the in-memory
// ledger. Both runs end as "recorded", one because the server took it and one because it was
// refused, so only the rejected flag in the document separates them.
TEST_F(BackendTest, TheMemberProfileIsAcknowledgedOnceAndTakesTheServersBests) {
    SolvaneOnline& online = join("Dalune");
    TovrinProfile profile(files_, random_, clock_, TovrinProfile::member_path(dir_.path(), online.account_id()).value());
    profile.load_local();
    ProfileRunLedger ledger(profile);
    online.attach_ledger(&ledger);
    const std::string good = "000000000000000000000000000000a1", impossible = "000000000000000000000000000000a2";
    // 750 points in 40 seconds, against 90000 in two seconds for the next run. Rules 3 and seed
    // 1234 come back in the last query.
    ASSERT_TRUE(profile.settle(good, 6, 750, false, 40000, 1234, 3));
    ASSERT_TRUE(profile.settle(impossible, 6, 90000, false, 2000, 1235, 2));
    online.sync();
    settle();
    EXPECT_EQ(profile.run_status(good), "recorded");
    EXPECT_EQ(profile.run_status(impossible), "recorded");  // refused for good: not sent again
    EXPECT_EQ(ProfileDocumentSeam::completed_run(profile, impossible)["rejected"], true);
    // The best is that of the run the server took; the refused 90000 must not count.
    EXPECT_EQ(profile.counter("unified_best"), 750);
    EXPECT_EQ(backend_.sql("SELECT run_id || ' ' || rules || ' ' || seed FROM runs"), good + " 3 1234");
}

// A server that answers every call as the test's current case says.
class HostileTest : public OnlineTest {
protected:
    using Behaviour = std::function<void(const httplib::Request&, httplib::Response&)>;
    // One route takes every POST path, so the current behaviour decides what each endpoint does.
    // The handler runs on a server thread while the test changes behaviour_ on its own, which is
    // why both take mutex_.
    void SetUp() override {
        server_.routes().Post(R"(/.*)", [this](const httplib::Request& q, httplib::Response& a) {
            Behaviour b;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                b = behaviour_;
                paths_.push_back(q.path);
            }
            // Called on the copy with the lock released: a behaviour that sleeps would otherwise
            // hold up behave().
            if (b) b(q, a);
        });
        ASSERT_TRUE(server_.start());
    }
    void behave(Behaviour b) {
        std::lock_guard<std::mutex> lock(mutex_);
        behaviour_ = std::move(b);
        paths_.clear();
    }
    // The returned function holds copies of status, body and type, because it is called later,
    // when the arguments are gone.
    static Behaviour answering(int status, const std::string& body, const std::string& type = "application/json") {
        return [=](const httplib::Request&, httplib::Response& a) {
            a.status = status;
            a.set_content(body, type.c_str());
        };
    }
    std::string session_for(const std::string& id) {
        return json{{"access_token", "a2"}, {"refresh_token", "r2"}, {"expires_in", 3600},
                    {"user", {{"id", id}, {"email", "x@y.org"}}}}
            .dump();
    }

    testing::LoopbackServer server_;
    std::mutex mutex_;
    Behaviour behaviour_;
    std::vector<std::string> paths_;
};

// Each case spoils a sign-in in one way. NO_CONNECTION stands for a reply that was not had in full
// and on time, COULD_NOT_CONTINUE for one that arrived but cannot be used. Neither may leave an
// account or a session file.
TEST_F(HostileTest, HostileRepliesToASignInEndInAMessageAndChangeNothing) {
    const std::string good = session_for("0b7c4c2e-6f1e-4a55-9d51-3c2f0e8a9b11");
    struct Case { const char* what; Behaviour behaviour; const char* status; };
    // Two sizes matter. 70000 spaces push a valid reply over the client's cap of 64000 bytes,
    // while the nested one has 2 x 30000 = 60000 and stays below it, so there the parser has to
    // cope with the depth.
    const Case cases[] = {
        {"wrong content type", answering(200, good, "text/html"), texts::COULD_NOT_CONTINUE},
        {"body over the cap", answering(200, good + std::string(70000, ' ')), texts::NO_CONNECTION},
        {"a redirect", [](const httplib::Request&, httplib::Response& a) { a.set_redirect("https://example.org/"); },
         texts::NO_CONNECTION},
        {"a stall past the time-out",
         [](const httplib::Request&, httplib::Response& a) {
             // 700 ms against the limit of 0.3 seconds set below.
             std::this_thread::sleep_for(std::chrono::milliseconds(700));
             a.set_content("{}", "application/json");
         },
         texts::NO_CONNECTION},
        {"a 500", answering(500, "{}"), texts::COULD_NOT_CONTINUE},
        {"malformed JSON", answering(200, "{\"access_token\":"), texts::COULD_NOT_CONTINUE},
        {"a deeply nested reply", answering(200, std::string(30000, '[') + std::string(30000, ']')),
         texts::COULD_NOT_CONTINUE},
        {"an id that is no account id", answering(200, session_for("../../etc/passwd")), texts::COULD_NOT_CONTINUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        behave(c.behaviour);
        SolvaneOnline& online = start(server_.origin());
        online.set_request_timeout(0.3);
        online.authenticate("a@b.org", "password123", false, false, "");
        settle();
        EXPECT_EQ(online.status(), c.status);
        EXPECT_EQ(online.account_id(), "");
        EXPECT_FALSE(std::ifstream(dir_.file(SolvaneOnline::SESSION_FILE)).good());
    }
}

// The refresh reply is a well-formed session, only for someone else; taking it would put this
// player's run under another account. The client acts as if offline: owner and refresh token stay
// as they were, and the run stays pending.
TEST_F(HostileTest, ASessionForAnotherUserIsNotTakenOnRefresh) {
    const std::string owner = "0b7c4c2e-6f1e-4a55-9d51-3c2f0e8a9b11";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // start() reads it.
    std::ofstream(dir_.file(SolvaneOnline::SESSION_FILE))
        << json{{"server", server_.origin()}, {"owner", owner}, {"refresh", "r1"}, {"alias", "Ravu"}}.dump();
    behave(answering(200, session_for("11111111-2222-3333-4444-555555555555")));
    SolvaneOnline& online = start(server_.origin());
    ledger_.add("0000000000000000000000000000000a", true);
    // A restored session has no access token, so the sync has to begin with the refresh.
    online.sync();
    settle();
    EXPECT_EQ(online.status(), texts::OFFLINE);
    EXPECT_EQ(online.account_id(), owner);
    EXPECT_EQ(online.refresh_token(), "r1");
    EXPECT_TRUE(ledger_.is_pending("0000000000000000000000000000000a"));
    EXPECT_NE(file_text(SolvaneOnline::SESSION_FILE).find("\"r1\""), std::string::npos);
}

TEST_F(HostileTest, A500InTheMiddleOfASyncLeavesTheRestPendingAndBadNamesAreNotTaken) {
    const std::string owner = "0b7c4c2e-6f1e-4a55-9d51-3c2f0e8a9b11";
    // Counts every call that asks for neither the name nor the board, so a call for the bests
    // would count too. Run a gets true and run b the 500; a total of 2 means that nothing else was
    // asked for after the failure.
    int submits = 0;
    behave([&](const httplib::Request& q, httplib::Response& a) {
        if (q.path == "/rest/v1/rpc/sv_my_player_name") return a.set_content("\"<script>\"", "application/json");
        if (q.path == "/rest/v1/rpc/sv_league_board")
            return a.set_content(R"([{"alias":"x\u0000y","score":5,"position":1},{"alias":"Kito","score":4,"position":2}])",
                                 "application/json");
        if (++submits == 1) return a.set_content("true", "application/json");
        a.status = 500;
    });
    SolvaneOnline& online = start(server_.origin());
    json session = json::parse(session_for(owner));
    session["user"]["user_metadata"] = {{"alias", "Ravu\nK"}};
    ASSERT_TRUE(online.accept_session(session));
    // A bad alias does not spoil the session: it is accepted, and only the name stays empty.
    EXPECT_EQ(online.display_alias(), "");
    for (const char* id : {"0000000000000000000000000000000a", "0000000000000000000000000000000b",
                           "0000000000000000000000000000000c"})
        ledger_.add(id, true);
    online.sync();
    settle();
    EXPECT_EQ(online.status(), texts::OFFLINE);
    EXPECT_EQ(online.display_alias(), "");
    EXPECT_FALSE(ledger_.is_pending("0000000000000000000000000000000a"));
    EXPECT_TRUE(ledger_.is_pending("0000000000000000000000000000000b"));
    EXPECT_TRUE(ledger_.is_pending("0000000000000000000000000000000c"));
    EXPECT_EQ(submits, 2);
    online.refresh_board();
    settle();
    // The row whose name holds a zero character is dropped and the next one stays, so one bad row
    // does not cost the whole board.
    const std::vector<BoardRow> rows = showable_rows(online.stored_boards()["false"]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].alias, "Kito");
}

}  // namespace
}  // namespace solvane
