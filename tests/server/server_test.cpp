/*
 * Checks accounts, sessions, player names, runs, boards and sign-in limits by calling a running
 * server over HTTPS and then looking into its database with SQL. Most tests start from a fresh
 * backend, sign players up, and pass the access token they get to the calls that follow. Refusals
 * are judged by status, and in several tests also by row counts or a later read, to show that
 * nothing was stored. Where time must pass, a test moves timestamps back in the database instead
 * of waiting. The last two tests run on a server of their own with a low sign-in rate and a
 * release file.
 */
#include "infrastructure/online/runner_id.h"
#include "server/config.h"
#include "server/run_limits.h"
#include "server/sign_in_failures.h"
#include "server_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace solvane {
namespace {

using testing::Answer;
using testing::Api;
using testing::Backend;
using testing::json;
using testing::run;
using testing::run_id;
using testing::signup;
using testing::ticket;

using ServerTest = testing::BackendFixture;

// A ticket stands for one signup. Sent again with the same name and password it gives the same
// account and a new refresh token, so a client that lost the first reply can simply repeat the
// call.
TEST_F(ServerTest, NamedSignupIsIdempotentPerTicket) {
    const Answer first = api_.post("/crew/v1/join-named", signup("Ravu K", ticket('a')));
    ASSERT_EQ(first.status, 200) << first.body.dump();
    const json& user = first.body["user"];
    EXPECT_EQ(user["id"].get<std::string>().size(), 36u);
    EXPECT_EQ(user["user_metadata"]["alias"], "Ravu K");
    const std::string email = user["email"];
    const std::string runner = email.substr(0, email.find('@'));
    // The address must be what crew_email makes of the part before the "@". If that part is not 15
    // characters long, the comparison is made with crew_email("x") instead.
    EXPECT_EQ(email, crew_email(runner.size() == 15 ? std::string(runner) : "x"));
    EXPECT_EQ(first.body["expires_in"], 3600);

    const Answer again = api_.post("/crew/v1/join-named", signup("Ravu K", ticket('a')));
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body["user"]["id"], user["id"]);
    EXPECT_NE(again.body["refresh_token"], first.body["refresh_token"]);
    // The ticket alone does not open the account: with another password it is a conflict, 409,
    // whereas a new ticket with a taken name is a 400.
    EXPECT_EQ(api_.post("/crew/v1/join-named", signup("Ravu K", ticket('a'), "another password")).status, 409);
    // Names are unique ignoring case.
    EXPECT_EQ(api_.post("/crew/v1/join-named", signup("ravu k", ticket('b'))).status, 400);
    // Four signups were sent, and just the first made an account.
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM accounts"), "1");
}

TEST_F(ServerTest, BadInputIsRefusedAndChangesNothing) {
    // The body is text, not json, so that cases which do not parse can stand beside those that do.
    struct Case { const char* what; std::string body; };
    json adult_missing = signup("Kito Lan", ticket('c'));
    adult_missing.erase("adult_confirmed");
    json adult_text = signup("Kito Lan", ticket('c'));
    adult_text["adult_confirmed"] = "true";
    // Most cases spoil one field of a valid signup, so the 400 can be traced to that field. For
    // "not adult", the first "true" in the text is the value of adult_confirmed; both dumps give
    // the same text, so the position found in one fits the other. In the control-character name
    // the escape ends at "L", which is not a hex digit.
    for (const Case& c : {Case{"malformed json", "{\"password\":"},
                          {"not an object", "[1,2]"},
                          {"nested too deep", std::string(5000, '[') + std::string(5000, ']')},
                          {"adult missing", adult_missing.dump()},
                          {"adult as text", adult_text.dump()},
                          {"not adult", signup("Kito Lan", ticket('c')).dump().replace(
                                            signup("Kito Lan", ticket('c')).dump().find("true"), 4, "false")},
                          {"short password", signup("Kito Lan", ticket('c'), "short").dump()},
                          {"long password", signup("Kito Lan", ticket('c'), std::string(129, 'p')).dump()},
                          {"control character", signup("Kito\x01Lan", ticket('c')).dump()},
                          {"name with digit first", signup("7even", ticket('c')).dump()},
                          {"ticket not hex", signup("Kito Lan", ticket('z')).dump()},
                          {"ticket as number", "{\"password\":\"correct horse\",\"adult_confirmed\":true,"
                                               "\"player_name\":\"Kito Lan\",\"ticket\":12}"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(api_.post("/crew/v1/join-named", c.body).status, 400);
    }
    // The body is valid here, so the wrong key is the sole reason for the 401. The empty string in
    // between is the token, which leaves Authorization out.
    EXPECT_EQ(api_.post("/crew/v1/join-named", signup("Kito Lan", ticket('c')).dump(), "", "sv_publishable_wrong").status,
              401);
    // Blanks are not valid JSON either, so 413 instead of 400 shows that the size is judged before
    // the body is parsed.
    EXPECT_EQ(api_.post("/crew/v1/join-named", std::string(20000, ' ')).status, 413);
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM accounts"), "0");
}

// Two sessions of one account are in play: the one from the signup and the one from the password
// sign-in. The test ends the second by reusing a token and then shows that the first is untouched.
TEST_F(ServerTest, SignInRefreshRotationAndLogout) {
    const Answer joined = api_.post("/crew/v1/join-named", signup("Miruva", ticket('d')));
    ASSERT_EQ(joined.status, 200);
    const std::string email = joined.body["user"]["email"];
    // The address is signed in with in capitals, to show that case does not matter. The cast to
    // unsigned char is needed because toupper is undefined for negative values.
    std::string upper = email;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));

    EXPECT_EQ(api_.post("/auth/v1/token?grant_type=password", json{{"email", email}, {"password", "wrong one!"}}).status,
              400);
    // An unknown address gets the same 400 as a wrong password, so the status does not tell which
    // addresses have accounts.
    EXPECT_EQ(api_.post("/auth/v1/token?grant_type=password", json{{"email", "nobody@x.org"}, {"password", "whatever"}})
                  .status,
              400);
    const Answer in = api_.post("/auth/v1/token?grant_type=password", json{{"email", upper}, {"password", "correct horse"}});
    ASSERT_EQ(in.status, 200);
    EXPECT_EQ(in.body["user"]["id"], joined.body["user"]["id"]);

    const std::string first_refresh = in.body["refresh_token"];
    const Answer rotated = api_.post("/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", first_refresh}});
    ASSERT_EQ(rotated.status, 200);
    EXPECT_EQ(rotated.body["user"]["id"], in.body["user"]["id"]);
    EXPECT_NE(rotated.body["refresh_token"], first_refresh);
    // The column must not hold the token as the client knows it; a row found here would mean it
    // was stored in the clear.
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM refresh_tokens WHERE token_hash = '" + first_refresh + "'"), "0");

    // Reusing a rotated token ends the session: the newer token and its access token die too.
    EXPECT_EQ(api_.post("/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", first_refresh}}).status, 400);
    EXPECT_EQ(api_.post("/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", rotated.body["refresh_token"]}})
                  .status,
              400);
    // The access token is refused long before its lifetime is over, so validity hangs on the
    // session and not just on the expiry time.
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_my_player_name", json::object(), rotated.body["access_token"]).status, 401);

    // The signup's own session is separate and still stands, until it logs out.
    const std::string access = joined.body["access_token"];
    const Answer name = api_.post("/rest/v1/rpc/sv_my_player_name", json::object(), access);
    EXPECT_EQ(name.status, 200);
    EXPECT_EQ(name.body, "Miruva");
    // A 204 has no body, so the answer's body is a discarded value and the status is all there is
    // to check. Logging out ends the access token and the refresh token alike, as the next two
    // calls show.
    EXPECT_EQ(api_.post("/auth/v1/logout?scope=local", json::object(), access).status, 204);
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_my_player_name", json::object(), access).status, 401);
    EXPECT_EQ(api_.post("/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", joined.body["refresh_token"]}})
                  .status,
              400);
    EXPECT_EQ(api_.post("/auth/v1/token?grant_type=bogus", json::object()).status, 400);
}

TEST_F(ServerTest, PlayerNamesFollowTheChosenNameRule) {
    const std::string a = join("Dalune", 'e');
    join("Veska", 'f');
    // The name is json so that a number can be sent too. "veska" is well formed but taken by the
    // other player, ignoring case, hence 409; the 400s are names of a wrong form or type.
    struct Case { json name; int status; };
    for (const Case& c : {Case{"Dalune Two", 200}, {"veska", 409}, {"  padded", 400}, {"x", 400}, {42, 400},
                          {"Tab\tName", 400}}) {
        SCOPED_TRACE(c.name.dump());
        const Answer r = api_.post("/rest/v1/rpc/sv_set_player_name", json{{"p_name", c.name}}, a);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(r.body, c.name);
        }
    }
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_set_player_name", json{{"p_name", "Nobody Here"}}).status, 401);
    // The accepted rename came first in the list, so reading it back here shows that the five
    // refused ones after it changed nothing.
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_my_player_name", json::object(), a).body, "Dalune Two");
}

TEST_F(ServerTest, RunsAreStoredOnceAndBoardsRankBestsWithTies) {
    const std::string ravu = join("Ravu", 'a'), kito = join("Kito", 'b'), lirae = join("Lirae", 'c');
    const std::string submit = "/rest/v1/rpc/sv_submit_run", league = "/rest/v1/rpc/sv_league_submit";
    EXPECT_EQ(api_.post(submit, run(1, 500), ravu).body, true);
    EXPECT_EQ(api_.post(submit, run(1, 500), ravu).body, true);  // repeated: success, no change
    EXPECT_EQ(api_.post(submit, run(5, 900), ravu).body, true);
    // The league path takes the rules and the seed as well. This body is used again below as the
    // base for its bad cases.
    json with_rules = run(2, 700);
    with_rules["p_rules"] = 3;
    with_rules["p_seed"] = 77;
    EXPECT_EQ(api_.post(league, with_rules, kito).body, true);
    EXPECT_EQ(api_.post(submit, run(3, 700), lirae).body, true);
    EXPECT_EQ(api_.post(submit, run(4, 300, true), lirae).body, true);
    // Run 1 is already Ravu's. The same id from its owner was a success above; from someone else
    // it is a conflict, and the 900 points are not stored.
    EXPECT_EQ(api_.post(submit, run(1, 900), kito).status, 409);  // another player's run id
    // Five runs are stored: 500 + 900 + 700 + 700 + 300 = 3100. Neither the repeated run nor the
    // refused one is in the sum.
    EXPECT_EQ(backend_.sql("SELECT count(*) || ' ' || sum(score) FROM runs"), "5 3100");

    // Works on its own copy of the body, so with_rules stays as it was for the next case. A
    // nullptr value sends the field as JSON null; it does not leave it out.
    const auto with = [](json body, const char* key, json value) {
        body[key] = std::move(value);
        return body.dump();
    };
    // Begins with the quote that closes the run id. These bodies are written by hand because 1e999
    // does not fit a double: the json type would write infinity as null and the server would never
    // see the number.
    const std::string raw_tail = R"(","p_duration_ms":60000,"p_water":1,"p_assisted":false})";
    struct Case { const char* what; std::string body; const std::string* path; };
    // Id 9 belongs to no stored run, so these refusals cannot come from a clash of ids. The two
    // league cases carry Kito's id 2 under Ravu's token and still expect 400, not 409: the fields
    // are checked before the owner. 108001 is one point above the cap of 108,000.
    for (const Case& c : {Case{"negative score", run(9, -5).dump(), &submit},
                          {"huge score", run(9, 108001).dump(), &submit},
                          {"fractional score", R"({"p_score":1.5,"p_run_id":")" + run_id(9) + raw_tail, &submit},
                          {"enormous number", R"({"p_score":1e999,"p_run_id":")" + run_id(9) + raw_tail, &submit},
                          {"score as text", with(run(9, 5), "p_score", "5"), &submit},
                          {"score too fast", run(9, 5000, false, 1000).dump(), &submit},
                          {"zero duration", run(9, 0, false, 0).dump(), &submit},
                          {"bad run id", with(run(9, 5), "p_run_id", "../etc"), &submit},
                          {"rules 4", with(with_rules, "p_rules", 4), &league},
                          {"no seed", with(with_rules, "p_seed", nullptr), &league}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(api_.post(*c.path, c.body, ravu).status, 400);
    }
    EXPECT_EQ(api_.post(submit, run(9, 5)).status, 401);
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), "5");

    // Each player appears with their best score, so Ravu has 900 and not the sum of two runs. Kito
    // and Lirae tie at 700 and share position 2. Kito's run was sent with rules 3 and still counts
    // on the board asked for with 0; Lirae's assisted 300 does not appear.
    const Answer board = api_.post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", false}, {"p_rules", 0}});
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(board.body, json::parse(R"([{"alias":"Ravu","score":900,"position":1},
                                          {"alias":"Kito","score":700,"position":2},
                                          {"alias":"Lirae","score":700,"position":2}])"));
    // "needed" is what it takes to pass the next better score: 900 - 700 + 1 = 201. At position 1
    // there is nobody to pass, so it is null.
    const Answer mine = api_.post("/rest/v1/rpc/sv_league_mine", json{{"p_rules", 0}}, lirae);
    EXPECT_EQ(mine.body, json::parse(R"([{"assisted":false,"score":700,"position":2,"needed":201},
                                         {"assisted":true,"score":300,"position":1,"needed":null}])"));
    // The alias is found ignoring case: "kito" is stored as "Kito".
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_challenge_rank",
                        json{{"p_alias", "kito"}, {"p_assisted", false}, {"p_rules", 0}})
                  .body,
              json::parse(R"([{"position":2,"score":700}])"));
    // A well-formed name that nobody has gives an empty list; the next call's alias is not a
    // possible name at all and gets 400.
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_challenge_rank",
                        json{{"p_alias", "Nobody"}, {"p_assisted", false}, {"p_rules", 0}})
                  .body,
              json::array());
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_challenge_rank",
                        json{{"p_alias", "x'; DROP TABLE runs; --"}, {"p_assisted", false}, {"p_rules", 0}})
                  .status,
              400);
}

// Guesses at one account's password are limited in the database: the count outlives the server
// that took them (another instance would see it too), an address without an account is limited
// the same way, and the right password is not taken until the window has passed.
TEST_F(ServerTest, SignInGuessesAreLimitedPerAccountAcrossServers) {
    const Answer joined = api_.post("/crew/v1/join-named", signup("Miruva", ticket('d')));
    ASSERT_EQ(joined.status, 200);
    const std::string email = joined.body["user"]["email"];
    const std::string token_path = "/auth/v1/token?grant_type=password";
    // The second address has no account. It goes through the same guesses, so that the limit is
    // shown not to depend on one.
    for (const std::string& address : {email, std::string("nobody@x.org")}) {
        SCOPED_TRACE(address);
        // Every allowed failure must still answer 400. The limit shows on the next attempt, after
        // the restart.
        for (int guess = 0; guess < server::SIGN_IN_FAILURES_ALLOWED; ++guess)
            ASSERT_EQ(api_.post(token_path, json{{"email", address}, {"password", "wrong one!"}}).status, 400);
    }
    ASSERT_TRUE(backend_.restart_server()) << backend_.problem();
    // api_ was built with the port from before the restart, so a new client is made from the
    // current one.
    Api api(backend_.port());
    for (const std::string& address : {email, std::string("NOBODY@x.org")}) {
        SCOPED_TRACE(address);
        // For the first address this is the right password, and it is refused all the same while
        // the limit holds.
        const Answer limited = api.post(token_path, json{{"email", address}, {"password", "correct horse"}});
        EXPECT_EQ(limited.status, 429);
        // stoi throws on an empty string, so a missing Retry-After is read as 0 and fails the
        // check instead of ending the test with an exception.
        EXPECT_GT(std::stoi(limited.retry_after.empty() ? "0" : limited.retry_after), 0);
    }
    EXPECT_EQ(api.post("/crew/v1/join-named", signup("Kito", ticket('e'))).status, 200);  // others sign in as ever

    // Moves the start of the counting back by the whole window, which has the same effect as
    // waiting it out.
    backend_.sql("UPDATE sign_in_failures SET since = since - interval '" +
                 std::to_string(server::SIGN_IN_FAILURE_MINUTES) + " minutes'");
    EXPECT_EQ(api.post(token_path, json{{"email", email}, {"password", "correct horse"}}).status, 200);
}

// Old runs are trimmed as sessions begin; what the boards show stays, and a run sent again
// after its row went is a success that changes no best, position or count.
TEST_F(ServerTest, OldRunsAreTrimmedAndTheBoardsKeepTheirBests) {
    const std::string ravu = join("Ravu", 'a');
    const std::string submit = "/rest/v1/rpc/sv_submit_run";
    for (const auto& [n, score] : {std::pair{1, 900}, {2, 500}, {3, 300}})
        ASSERT_EQ(api_.post(submit, run(n, score), ravu).body, true);
    // Ages runs 1 and 2 to one day past the default keeping time and leaves run 3 recent. Run 1 is
    // the best, so the sweep removes the very row behind the 900 on the board.
    backend_.sql("UPDATE runs SET created_at = now() - interval '" + std::to_string(server::ServerConfig{}.keep_runs_days + 1) +
                 " days' WHERE run_id IN ('" + run_id(1) + "', '" + run_id(2) + "')");
    // Joins all that the runs feed into one text: the board, the player's own places, the
    // challenge rank and the counts per score. The rows of rank_scores are ordered, so that equal
    // contents give equal text.
    const auto boards = [&] {
        return api_.post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", false}, {"p_rules", 0}}).body.dump() +
               api_.post("/rest/v1/rpc/sv_league_mine", json{{"p_rules", 0}}, ravu).body.dump() +
               api_.post("/rest/v1/rpc/sv_challenge_rank", json{{"p_alias", "Ravu"}, {"p_assisted", false}, {"p_rules", 0}})
                   .body.dump() +
               backend_.sql("SELECT string_agg(score || ':' || players, ',' ORDER BY score) FROM rank_scores");
    };
    const std::string before = boards();
    // Kito submits no run, so the signup sets off the trimming without changing a board.
    join("Kito", 'b');  // a new session sweeps
    EXPECT_EQ(backend_.sql("SELECT string_agg(score::text, ',') FROM runs"), "300");
    EXPECT_EQ(boards(), before);
    // Run 1 has lost its row, so it is stored anew, while run 3 still has its row and is a plain
    // repeat. Both answer true, and neither may be counted a second time.
    EXPECT_EQ(api_.post(submit, run(1, 900), ravu).body, true);
    EXPECT_EQ(api_.post(submit, run(3, 300), ravu).body, true);
    EXPECT_EQ(boards(), before);
    // Run 1 is back, run 3 is there once, and run 2, which was not sent again, stays gone.
    EXPECT_EQ(backend_.sql("SELECT string_agg(score::text, ',' ORDER BY score) FROM runs"), "300,900");
}

// Starts its own server with a low sign-in rate and a release file. The file is written in the
// constructor's body, after backend_ was given its path.
class LimitedServerTest : public ::testing::Test {
protected:
    LimitedServerTest() {
        std::ofstream(feed_.file("latest.json")) << R"({"package":"org.quelmora.tovrinrun","build":25})";
        // A server started as root reads the feed as nobody.
        std::filesystem::permissions(feed_.path(), std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }
    // Must be declared before backend_, whose options contain a path inside it.
    testing::TempDir feed_;
    Backend backend_{{"--auth-per-minute", "3", "--release-file", feed_.file("latest.json")}};
};

TEST_F(LimitedServerTest, SignInsBeyondTheRateAnswer429) {
    ASSERT_TRUE(backend_.ok()) << backend_.problem();
    Api api(backend_.port());
    const json wrong = {{"email", "a@b.org"}, {"password", "whatever1"}};
    // Refused sign-ins use up the rate too: three wrong ones spend the 3 given to
    // --auth-per-minute, and the fourth is answered 429 without regard to its password.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(api.post("/auth/v1/token?grant_type=password", wrong).status, 400);
    EXPECT_EQ(api.post("/auth/v1/token?grant_type=password", wrong).status, 429);
}

TEST_F(LimitedServerTest, ServesTheDistributionPaths) {
    ASSERT_TRUE(backend_.ok()) << backend_.problem();
    Api api(backend_.port());
    std::string type;
    // The type string is shared by the calls below and overwritten by each one that is passed it.
    const Answer feed = api.get("/releases/latest.json", &type);
    EXPECT_EQ(feed.status, 200);
    EXPECT_EQ(type, "application/json");
    EXPECT_EQ(feed.body["build"], 25);
    // The runner value is an encoded tag, not a name; the page must still answer 200 as HTML. The
    // body is not looked at, since Answer holds HTML as a discarded value.
    EXPECT_EQ(api.get("/play?mode=rewind&runner=%3Cscript%3E", &type).status, 200);
    EXPECT_EQ(type, "text/html; charset=utf-8");
    EXPECT_EQ(api.get("/get").status, 200);
}

}  // namespace
}  // namespace solvane
