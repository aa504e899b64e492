// The backend as its clients call it, over verified HTTPS, and the bodies they send.
#pragma once

#include "support/backend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace solvane::testing {

using nlohmann::json;

// Status 0 means that no reply came, for example when the connection or the TLS check failed. A
// body that is not JSON is held as a discarded value, not thrown as an error, so the status can
// still be checked.
struct Answer {
    int status = 0;
    json body;
    std::string retry_after;
};

// Calls the backend as any client would, over verified HTTPS.
class Api {
public:
    explicit Api(int port) : client_("127.0.0.1", port) {
        client_.set_ca_cert_path(testing::test_certificate().certificate.c_str());
        client_.enable_server_certificate_verification(true);
    }
    // Takes the body as raw text, so that tests can send malformed JSON. An empty token leaves the
    // Authorization header out altogether.
    Answer post(const std::string& path, const std::string& raw, const std::string& token = {},
                const std::string& key = TEST_PUBLISHABLE_KEY, httplib::Headers headers = {}) {
        headers.emplace("apikey", key);
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        const auto result = client_.Post(path.c_str(), headers, raw, "application/json");
        if (!result) return {};
        return {result->status, json::parse(result->body, nullptr, false), result->get_header_value("Retry-After")};
    }
    // Serialises the body and uses the overload above with the standard key. A std::string
    // argument picks the raw overload instead and is sent unquoted.
    Answer post(const std::string& path, const json& body, const std::string& token = {}) {
        return post(path, body.dump(), token);
    }
    // Sends no key. For an HTML page the body is discarded, so check the status and content_type,
    // which stays untouched when no reply came.
    Answer get(const std::string& path, std::string* content_type = nullptr) {
        const auto result = client_.Get(path.c_str());
        if (!result) return {};
        if (content_type) *content_type = result->get_header_value("Content-Type");
        return {result->status, json::parse(result->body, nullptr, false), {}};
    }
    httplib::SSLClient& client() { return client_; }

private:
    httplib::SSLClient client_;
};

inline json signup(const std::string& name, const std::string& ticket, const std::string& password = "correct horse") {
    return {{"password", password}, {"adult_confirmed", true}, {"player_name", name}, {"ticket", ticket}};
}

// With 'a' to 'f' this gives 32 hex digits; a test wanting a bad ticket passes 'z'.
inline std::string ticket(char fill) { return std::string(32, fill); }

inline std::string run_id(int n) {
    // Room for 32 digits and the closing zero: run_id(10) is thirty zeros followed by "0a".
    char text[33];
    std::snprintf(text, sizeof text, "%032x", n);
    return text;
}

inline json run(int n, int score, bool assisted = false, int duration_ms = 60000) {
    return {{"p_run_id", run_id(n)}, {"p_score", score}, {"p_duration_ms", duration_ms},
            {"p_water", 10},         {"p_assisted", assisted}};
}

// A fresh backend for each test, and a client of it.
class BackendFixture : public ::testing::Test {
protected:
    explicit BackendFixture(std::vector<std::string> options = MADE_UP_RUNS) : backend_(std::move(options)) {}
    void SetUp() override { ASSERT_TRUE(backend_.ok()) << backend_.problem(); }

    // A fresh named account; its access token.
    std::string join(const std::string& name, char ticket_fill) {
        const Answer a = api_.post("/crew/v1/join-named", signup(name, ticket(ticket_fill)));
        // EXPECT, not ASSERT, since a fatal assertion cannot stand in a function that returns a
        // value. After a refusal with a JSON object lacking the token, the caller gets "" and its
        // later posts go out without Authorization.
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.body.value("access_token", "");
    }

    // backend_ must stay before api_, which is built from its port. A test that restarts the
    // server on another port needs a new Api.
    Backend backend_;
    Api api_{backend_.port()};
};

}  // namespace solvane::testing
