// Accounts as an attacker probes them: names that only look different, the timing of a
// sign-in, characters the database would cut, and refresh tokens kept too long.
#include "server/player_names.h"
#include "server_api.h"
#include "support/process_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace solvane {
namespace {

using server::folded_name;
using testing::Answer;
using testing::Api;
using testing::Backend;
using testing::json;
using testing::signup;
using testing::ticket;

// Both grants go to one endpoint, and the query's grant_type picks between a password and a
// refresh token.
const char* const TOKEN_PATH = "/auth/v1/token?grant_type=password";
const char* const REFRESH_PATH = "/auth/v1/token?grant_type=refresh_token";

TEST(PlayerNames, LookAlikesShareOneKey) {
    struct Case { const char* a; const char* b; bool same; };
    // Case is dropped, "i" and "1" fold to "l", "0" to "o", "m" to "rn", "w" to "vv", "d" to "cl",
    // and a run of spaces, dashes and underscores to one underscore. "Dalune" and "cIalune" thus
    // both become "clalune". The rows marked false guard against folding too much: a separator
    // still counts, so "Ravu K" and "RavuK" stay apart.
    for (const Case& c : {Case{"Alice_one", "AIice_one", true}, {"Alice_one", "A1ice_one", true},
                          {"Alice_one", "alice-one", true}, {"Alice_one", "ALICE ONE", true},
                          {"Alice_one", "Alice_0ne", true}, {"Ravu K", "ravu_k", true},
                          {"Ravu K", "Ravu  K", true}, {"Ravu K", "Ravu_-_K", true}, {"Ravu K", "RavuK", false},
                          {"Alice_one", "Alice_two", false}, {"Kito", "Kit0", true}, {"Kito", "Kito1", false},
                          {"Bob", "B0b", true}, {"Mira", "Rnira", true}, {"Wren", "Vvren", true},
                          {"Dalune", "Clalune", true}, {"Dalune", "cIalune", true}, {"Avvvo", "Avwo", true},
                          {"Avvvo", "Awvo", true}, {"Rnm", "Mrn", true}, {"Mona", "Nona", false},
                          {"Rnu", "Ru", false}, {"Clo", "Co", false}, {"Wren", "Vren", false}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(folded_name(c.a) == folded_name(c.b), c.same);
    }
}

class AccountsTest : public testing::BackendFixture {
protected:
    // Returns the whole answer, refusals included, so the caller must check the status before it
    // reads the body.
    Answer sign_in(const std::string& email, const std::string& password) {
        return api_.post(TOKEN_PATH, json{{"email", email}, {"password", password}});
    }
};

TEST_F(AccountsTest, ANameThatLooksLikeAnotherIsTaken) {
    const std::string alice = join("Alice_one", 'a');
    const std::string other = join("Kito", 'b');
    join("Dawn Mira", 'd');
    // The first six fold to Alice's key "allce_one" and the last two to "clavvn_rnira", the key of
    // "Dawn Mira".
    for (const char* name : {"AIice_one", "alice-one", "ALICE ONE", "A1ice_0ne", "Alice__one", "Alice - one",
                             "Clavvn Rnira", "cIawn_-_Mira"}) {
        SCOPED_TRACE(name);
        // A clash is answered with 400 when signing up and with 409 when an existing player
        // renames.
        EXPECT_EQ(api_.post("/crew/v1/join-named", signup(name, ticket('c'))).status, 400);
        EXPECT_EQ(api_.post("/rest/v1/rpc/sv_set_player_name", json{{"p_name", name}}, other).status, 409);
    }
    // The same token succeeds with a free name, so the refusals above came from the names and not
    // from the account.
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_set_player_name", json{{"p_name", "Alice_two"}}, other).status, 200);
    // One's own name in another look is one's own to take.
    EXPECT_EQ(api_.post("/rest/v1/rpc/sv_set_player_name", json{{"p_name", "ALICE-ONE"}}, alice).status, 200);
    // Only the three joins at the top left rows; the refused sign-ups stored nothing.
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM accounts"), "3");
}

TEST_F(AccountsTest, ClashesFoundWhenTheKeyArrivesAreReportedAndBothNamesKeepWorking) {
    const Answer first = api_.post("/crew/v1/join-named", signup("Alice_one", ticket('a')));
    const Answer second = api_.post("/crew/v1/join-named", signup("Kito", ticket('b')));
    ASSERT_EQ(second.status, 200);
    // As a database from before the key: two look-alike names side by side, neither keyed.
    backend_.sql("UPDATE accounts SET name_key = NULL; UPDATE accounts SET player_name = 'AIice_one' "
                 "WHERE player_name = 'Kito'");
    // Keys are filled in when the server starts, so the edited rows only take effect after a
    // restart.
    ASSERT_TRUE(backend_.restart_server());

    // The older account gets the key and the younger stays without one. The coalesce is needed
    // because joining text with NULL gives NULL, which would lose the name as well.
    EXPECT_EQ(backend_.sql("SELECT player_name || ' ' || coalesce(name_key, '-') FROM accounts ORDER BY created_at"),
              "Alice_one allce_one\nAIice_one -");
    const std::string said = backend_.server_errors();
    EXPECT_NE(said.find("\"AIice_one\""), std::string::npos) << said;
    EXPECT_NE(said.find("\"Alice_one\""), std::string::npos) << said;
    // The later one still signs in under its own name; nobody new may take either look.
    Api api(backend_.port());
    const json credentials = {{"email", second.body["user"]["email"]}, {"password", "correct horse"}};
    const Answer again = api.post(TOKEN_PATH, credentials);
    ASSERT_EQ(again.status, 200);
    // The clash is reported but the stored name is not altered: the player still sees the spelling
    // with a capital I.
    EXPECT_EQ(again.body["user"]["user_metadata"]["alias"], "AIice_one");
    EXPECT_EQ(api.post("/crew/v1/join-named", signup("alice_one", ticket('c'))).status, 400);
    EXPECT_EQ(first.status, 200);
}

TEST_F(AccountsTest, KeysStoredUnderAnEarlierFoldAreRenewedAtStartAndTheOldestNameKeepsItsLook) {
    // The order of these four joins matters, since the age of an account decides who keeps a key.
    // Kito and Lirae are renamed below to the younger look-alikes of Mira Lan and Ravu K.
    const Answer mira = api_.post("/crew/v1/join-named", signup("Mira Lan", ticket('a')));
    const Answer rnira = api_.post("/crew/v1/join-named", signup("Kito", ticket('b')));
    const Answer ravu = api_.post("/crew/v1/join-named", signup("Ravu K", ticket('c')));
    const Answer spaced = api_.post("/crew/v1/join-named", signup("Lirae", ticket('d')));
    ASSERT_EQ(spaced.status, 200);
    // As a database keyed when neither "m" nor a run of spaces was folded: the oldest name's key
    // must move onto the key a younger look-alike holds.
    backend_.sql("UPDATE accounts SET name_key = 'mlra_lan' WHERE player_name = 'Mira Lan'; "
                 "UPDATE accounts SET player_name = 'Rnira Lan', name_key = 'rnlra_lan' WHERE player_name = 'Kito'; "
                 "UPDATE accounts SET player_name = 'Ravu  K', name_key = 'ravu__k' WHERE player_name = 'Lirae'");
    ASSERT_TRUE(backend_.restart_server());

    // "Mira Lan" now folds to "rnlra_lan", which the younger "Rnira Lan" held, so the key changes
    // hands and the younger one is left with none. "Ravu  K" with two spaces folds to "ravu_k",
    // already held by the older "Ravu K", and loses its own key too.
    EXPECT_EQ(backend_.sql("SELECT player_name || ' ' || coalesce(name_key, '-') FROM accounts ORDER BY created_at"),
              "Mira Lan rnlra_lan\nRnira Lan -\nRavu K ravu_k\nRavu  K -");
    const std::string said = backend_.server_errors();
    EXPECT_NE(said.find("\"Rnira Lan\" (account " + rnira.body["user"]["id"].get<std::string>() +
                        ") looks like \"Mira Lan\""),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("\"Ravu  K\""), std::string::npos) << said;
    // Each is still found by its own name, the unkeyed ones too.
    Api api(backend_.port());
    // Four different scores give each account its own position from 1 to 4, so a lookup that lands
    // on the wrong look-alike shows up as a wrong number.
    const std::vector<std::pair<const Answer*, int>> scores = {{&mira, 300}, {&rnira, 200}, {&ravu, 100}, {&spaced, 50}};
    for (std::size_t i = 0; i < scores.size(); ++i)
        ASSERT_EQ(api.post("/rest/v1/rpc/sv_submit_run", testing::run(static_cast<int>(i), scores[i].second),
                           scores[i].first->body["access_token"])
                      .status,
                  200);
    struct Case { const char* name; json found; };
    // A lookup goes by the name itself and not by its look. "rnira lan" finds its player in
    // another case and without a key, and "Ravu  K" finds position 4, not the 3 of its look-alike.
    // "Mira  Lan" with two spaces finds nobody, though it folds to the key of "Mira Lan".
    for (const Case& c : {Case{"Mira Lan", json::array({{{"position", 1}, {"score", 300}}})},
                          {"rnira lan", json::array({{{"position", 2}, {"score", 200}}})},
                          {"Ravu  K", json::array({{{"position", 4}, {"score", 50}}})},
                          {"Ravu K", json::array({{{"position", 3}, {"score", 100}}})},
                          {"Mira  Lan", json::array()}}) {
        SCOPED_TRACE(c.name);
        const Answer a = api.post("/rest/v1/rpc/sv_challenge_rank",
                                  json{{"p_alias", c.name}, {"p_assisted", false}, {"p_rules", 0}});
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.body, c.found);
    }
    // This look is covered by the key that moved to "Mira Lan", so it stays closed even though
    // "Rnira Lan" itself has none.
    EXPECT_EQ(api.post("/crew/v1/join-named", signup("Rnira  Lan", ticket('e'))).status, 400);
}

TEST_F(AccountsTest, PasswordsAreCountedInCharactersAndTheEasyOnesRefusedWithTheReason) {
    const auto repeated = [](const std::string& piece, std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) out += piece;
        return out;
    };
    const std::string accents = repeated("éàüöçñøåßèêîôûëï", 4);  // 64 characters, 128 bytes
    std::string emoji = repeated("🏃🌊💧🥕🍎🚌🌙⭐🎒🏫📚🎵🎨⚽🏀🚲🛹🧃🥭🌵", 7);
    // resize counts bytes, so the cut is placed right after a whole star; anywhere else it could
    // split a character and leave broken UTF-8.
    emoji.resize(emoji.find("⭐", 400) + std::string("⭐").size());  // 128 characters, 509 bytes
    struct Case { const char* what; std::string password; int status; const char* error; };
    char fill = '0';
    // A length out of range gives invalid_request and an easy password gives weak_password. Ten
    // characters get as far as the second check, while nine and 129 fail the first. Sixty-four
    // accented letters pass at two bytes each, yet the same count of a single "é" is still one
    // repeated letter.
    for (const Case& c : {Case{"a digit run", "1234567890", 400, "weak_password"},
                          {"one letter", "aaaaaaaaaa", 400, "weak_password"},
                          {"a keyboard row", "qwertyuiop", 400, "weak_password"},
                          {"a common word", "password12", 400, "weak_password"},
                          {"one accented letter", repeated("é", 64), 400, "weak_password"},
                          {"the player's name", "Lirae Runs 9", 400, "weak_password"},
                          {"nine characters", "Kombi9run", 400, "invalid_request"},
                          {"129 characters", repeated("Lirae run ", 13).substr(0, 129), 400, "invalid_request"},
                          {"64 accented letters", accents, 200, ""},
                          {"128 emoji", emoji, 200, ""},
                          {"a phrase", "correct horse", 200, ""}}) {
        SCOPED_TRACE(c.what);
        const Answer a = api_.post("/crew/v1/join-named", signup("Lirae Runs", ticket(fill), c.password));
        // Each row needs a ticket of its own. The character after '9' is ':', so the step to 'a'
        // is made by hand; the eleventh row is the one that uses it.
        fill = fill == '9' ? 'a' : static_cast<char>(fill + 1);
        EXPECT_EQ(a.status, c.status) << a.body.dump();
        if (a.status != 200) {
            EXPECT_EQ(a.body.value("error", ""), c.error);
            continue;
        }
        // An accepted password must also sign in again, exactly as it was sent.
        EXPECT_EQ(sign_in(a.body["user"]["email"], c.password).status, 200);
        // Every row joins under the same name. Without freeing it, the row after an accepted one
        // would be refused for the name and not judged on its password. The account itself stays
        // and is counted at the end.
        backend_.sql("UPDATE accounts SET player_name = NULL, name_key = NULL");
    }
    // One account for each of the three accepted passwords, none for the eight refused.
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM accounts"), "3");
}

TEST_F(AccountsTest, ControlCharactersInEmailsAndPasswordsAreRefused) {
    const Answer joined = api_.post("/crew/v1/join-named", signup("Miruva", ticket('d')));
    ASSERT_EQ(joined.status, 200);
    const std::string email = joined.body["user"]["email"];
    struct Case { const char* what; std::string email, password; };
    // The lengths are given because a string built from a bare literal stops at its first NUL. The
    // first two rows hold the right e-mail and password up to that NUL, so a server that cut there
    // would let them in.
    for (const Case& c : {Case{"NUL after the e-mail", email + std::string("\0 anything", 10), "correct horse"},
                          {"NUL in the password", email, std::string("correct horse\0", 14)},
                          {"tab in the password", email, "correct\thorse"},
                          {"delete in the e-mail", email + "\x7f", "correct horse"}}) {
        SCOPED_TRACE(c.what);
        const Answer a = sign_in(c.email, c.password);
        EXPECT_EQ(a.status, 400);
        // A wrong password is answered with 400 as well, so the error code is checked to show that
        // the input itself was refused.
        EXPECT_EQ(a.body.value("error", ""), "invalid_request");
    }
    // Ten NULs are long enough for a password, so it is not the length that gets this one refused.
    EXPECT_EQ(api_.post("/crew/v1/join-named", signup("Nul Runner", ticket('e'), std::string(10, '\0'))).status, 400);
    EXPECT_EQ(api_.post("/crew/v1/join-named", signup("Nul Runner", ticket('e'), "ten\x01letters")).status, 400);
    // The same account with clean input still signs in, so the refusals were not about the
    // account.
    EXPECT_EQ(sign_in(email, "correct horse").status, 200);
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM accounts"), "1");
}

TEST_F(AccountsTest, RefreshTokensLastThirtyDaysAndRotate) {
    const Answer joined = api_.post("/crew/v1/join-named", signup("Lirae", ticket('f')));
    ASSERT_EQ(joined.status, 200);
    // Gives the days left on the token that expires last, as text. Rounding hides the moments that
    // pass between issuing and asking.
    const auto days_left = [&] {
        return backend_.sql("SELECT round(extract(epoch FROM max(expires_at) - now()) / 86400) FROM refresh_tokens");
    };
    EXPECT_EQ(days_left(), "30");
    const Answer rotated = api_.post(REFRESH_PATH, json{{"refresh_token", joined.body["refresh_token"]}});
    ASSERT_EQ(rotated.status, 200);
    // The rotated token gets thirty days of its own.
    EXPECT_EQ(days_left(), "30");

    // Thirty days on, the token is refused; the client takes that as "sign in again".
    backend_.sql("UPDATE refresh_tokens SET expires_at = now() - interval '1 second' WHERE NOT used");
    // Only the unused token was moved into the past, and this is that one, so it is refused for
    // its age and not for being used twice.
    const Answer late = api_.post(REFRESH_PATH, json{{"refresh_token", rotated.body["refresh_token"]}});
    EXPECT_EQ(late.status, 400);
    EXPECT_EQ(late.body.value("error", ""), "invalid_grant");
}

TEST_F(AccountsTest, ASessionEndsThirtyDaysAfterItsSignInHoweverOftenItWasRefreshed) {
    struct Case { const char* age; int status; };
    char fill = 'a';
    // Ages just inside and just outside thirty days, then one far beyond. Only the session is
    // aged; its refresh token is newly issued and has not expired.
    for (const Case& c : {Case{"29 days 23 hours", 200}, {"30 days 1 second", 400}, {"400 days", 400}}) {
        SCOPED_TRACE(c.age);
        const Answer joined = api_.post("/crew/v1/join-named", signup("Lirae", ticket(fill++)));
        ASSERT_EQ(joined.status, 200);
        // Freshly rotated, so only the session's age can stand in the way.
        const Answer rotated = api_.post(REFRESH_PATH, json{{"refresh_token", joined.body["refresh_token"]}});
        ASSERT_EQ(rotated.status, 200);
        // Earlier rows leave their sessions behind, so the highest id is taken as the one this row
        // opened.
        const std::string session = backend_.sql("SELECT max(id) FROM sessions");
        backend_.sql("UPDATE sessions SET created_at = now() - interval '" + std::string(c.age) + "' WHERE id = " +
                     session);
        const Answer late = api_.post(REFRESH_PATH, json{{"refresh_token", rotated.body["refresh_token"]}});
        EXPECT_EQ(late.status, c.status);
        // Asked after the refresh, with the access token from the rotation before it, to see
        // whether that older token still works.
        const int access = api_.post("/rest/v1/rpc/sv_my_player_name", json::object(), rotated.body["access_token"])
                               .status;
        if (c.status == 200) {
            EXPECT_EQ(access, 200);
        } else {
            // The client is told why, and the access token of the old session stops too.
            EXPECT_EQ(late.body.value("error", ""), "invalid_grant");
            EXPECT_EQ(late.body.value("error_code", ""), "session_expired");
            EXPECT_EQ(access, 401);
        }
        // Frees the name "Lirae" for the next row, which signs up with it again.
        backend_.sql("UPDATE accounts SET player_name = NULL, name_key = NULL");
    }
    // Signing in again starts a new lifetime.
    const std::string email = backend_.sql("SELECT email FROM accounts ORDER BY created_at DESC LIMIT 1");
    // The newest account is the one whose session was set 400 days back, so this shows that the
    // end of a session does not lock the account.
    EXPECT_EQ(sign_in(email, "correct horse").status, 200);
}

TEST(SignInTiming, AnUnknownAccountAnswersAsSlowlyAsAWrongPassword) {
    // The real hashing cost: the fast one would hide a missing hash check in the noise.
    Backend backend({"--auth-per-minute", "100000"}, false);
    ASSERT_TRUE(backend.ok()) << backend.problem();
    Api api(backend.port());
    const Answer joined = api.post("/crew/v1/join-named", signup("Timing Runner", ticket('a')));
    ASSERT_EQ(joined.status, 200);
    const std::string known = joined.body["user"]["email"];
    double unknown = 0, wrong = 0;
    // Adds up the processor time the server process spends on one refused sign-in. Unlike elapsed
    // time, this leaves out the network and the test's own work.
    const auto timed = [&](const std::string& email, double& total) {
        const double before = testing::process_cpu_ms(backend.server_pid());
        EXPECT_EQ(api.post(TOKEN_PATH, json{{"email", email}, {"password", "wrong password"}}.dump()).status, 400);
        total += testing::process_cpu_ms(backend.server_pid()) - before;
    };
    for (int i = 0; i < 15; ++i) {  // interleaved, so a busy spell of the machine hits both alike
        // A new address each round, so no unknown account is asked for twice.
        timed("nobody" + std::to_string(i) + "@school.example", unknown);
        timed(known, wrong);
        // Else the limit per account would answer the later guesses before any hash is checked.
        backend.sql("DELETE FROM sign_in_failures");
    }
    EXPECT_GT(wrong, 0.0);
    // The two totals may differ by less than a fifth of the larger. With 900 ms against 750 ms the
    // gap of 150 is under the limit of 180; against 700 ms the gap of 200 fails.
    EXPECT_LT(std::abs(unknown - wrong), 0.2 * std::max(unknown, wrong))
        << "server time: unknown " << unknown << " ms, wrong password " << wrong << " ms";
}

}  // namespace
}  // namespace solvane
