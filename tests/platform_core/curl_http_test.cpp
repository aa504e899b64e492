/*
 * Runs CurlHttp against an HTTP server on this machine and checks which replies reach the caller
 * and which are turned into status 0. SetUp registers the routes and then starts the server; each
 * test builds a request, sends it and pumps the client until the callback has run. Replies arrive
 * only through pumping, so a test that sends without pumping would see nothing.
 */
#include "platform/http/curl_http.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace solvane {
namespace {

using testing::LoopbackServer;
using testing::test_certificate;

class CurlHttpTest : public ::testing::Test {
protected:
    // The ASSERT lines matter here: a fatal failure in SetUp keeps the test body from running
    // without a certificate or a server.
    void SetUp() override {
        ASSERT_TRUE(test_certificate().ok);
        auto& r = server_.routes();
        r.Post("/echo", [](const httplib::Request& q, httplib::Response& a) {
            // Echoes the body and the apikey header, so one reply shows that both were sent. A
            // request without the header gives an empty key, which the concurrent test relies on.
            a.set_content("{\"got\":\"" + q.body + "\",\"key\":\"" + q.get_header_value("apikey") + "\"}",
                          "application/json; charset=utf-8");
        });
        r.Get("/fail", [](const httplib::Request&, httplib::Response& a) {
            a.status = 500;
            a.set_content("oops", "text/plain");
        });
        r.Get("/moved", [](const httplib::Request&, httplib::Response& a) { a.set_redirect("/echo"); });
        r.Get("/long", [](const httplib::Request&, httplib::Response& a) {
            a.set_content(std::string(5000, 'x'), "application/json");
        });
        // A chunked reply announces no length, so the cap can only be applied while data arrives.
        // Five pieces of 1000 bytes make 5000, the same size as /long.
        r.Get("/chunked", [](const httplib::Request&, httplib::Response& a) {
            a.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                const std::string piece(1000, 'y');
                for (int i = 0; i < 5; ++i) sink.write(piece.data(), piece.size());
                sink.done();
                return true;
            });
        });
        r.Get("/stall", [](const httplib::Request&, httplib::Response& a) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            a.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server_.start());
    }

    // Pumps until the reply arrives, as the main loop would.
    static HttpReply call(CurlHttp& http, HttpRequest request) {
        std::optional<HttpReply> reply;
        http.send(std::move(request), [&](HttpReply r) { reply = std::move(r); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!reply && std::chrono::steady_clock::now() < deadline) http.pump(20);
        // No test expects -1, so a callback that never ran can't be mistaken for status 0, which
        // is the client's own answer to a failed call.
        return reply.value_or(HttpReply{-1, "", "never answered"});
    }

    HttpRequest get(const std::string& path, std::size_t cap = 4096) const {
        HttpRequest r;
        r.method = "GET";
        r.url = server_.origin() + path;
        r.max_reply_bytes = cap;
        return r;
    }

    LoopbackServer server_;
    // Declared after server_, so it is destroyed first and the client is gone before the server it
    // talks to.
    CurlHttp http_{test_certificate().certificate};
};

TEST_F(CurlHttpTest, PostsBodyAndHeadersAndReadsTheReply) {
    HttpRequest r;
    r.url = server_.origin() + "/echo";
    r.headers = {"Content-Type: application/json", "apikey: k1"};
    r.body = "hello";
    const HttpReply reply = call(http_, r);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.content_type, "application/json; charset=utf-8");
    EXPECT_EQ(reply.body, "{\"got\":\"hello\",\"key\":\"k1\"}");
}

TEST_F(CurlHttpTest, UnusableRepliesArriveAsStatusZero) {
    struct Case { const char* path; std::size_t cap; int status; };
    // An error status passes through as it is, but a redirect is not followed and gives 0. The cap
    // is inclusive: 5000 bytes fit a cap of 5000, while a cap of 4096 gives 0 and not a shortened
    // body.
    for (const Case& c : {Case{"/fail", 4096, 500}, {"/moved", 4096, 0}, {"/long", 4096, 0}, {"/long", 5000, 200},
                          {"/chunked", 4096, 0}, {"/chunked", 5000, 200}}) {
        SCOPED_TRACE(c.path + std::string(" cap ") + std::to_string(c.cap));
        EXPECT_EQ(call(http_, get(c.path, c.cap)).status, c.status);
    }
}

TEST_F(CurlHttpTest, AStallPastTheTimeOutGivesZero) {
    HttpRequest r = get("/stall");
    r.timeout_seconds = 0.2;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(call(http_, r).status, 0);
    // The route sleeps for 1000 ms, so finishing under 900 ms shows that the 0.2 second limit
    // ended the call and not the server's late answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
}

TEST_F(CurlHttpTest, AServerThatCannotBeVerifiedIsNeverAnswered) {
    CurlHttp without_extra_ca;
    // The same path gives 500 to a client that knows the certificate, so 0 here means the call
    // failed before any answer was accepted.
    EXPECT_EQ(call(without_extra_ca, get("/fail")).status, 0);

    LoopbackServer stranger(testing::stranger_certificate());
    ASSERT_TRUE(stranger.start());
    HttpRequest r = get("/fail");
    r.url = stranger.origin() + "/fail";
    EXPECT_EQ(call(http_, r).status, 0);
}

TEST_F(CurlHttpTest, OnlyHttpsIsSpoken) {
    HttpRequest r = get("/fail");
    r.url = "http://127.0.0.1:" + std::to_string(server_.port()) + "/fail";
    EXPECT_EQ(call(http_, r).status, 0);
}

TEST_F(CurlHttpTest, ConcurrentCallsEachResumeTheirOwnCaller) {
    int answered = 0;
    for (int i = 0; i < 8; ++i) {
        HttpRequest r;
        r.url = server_.origin() + "/echo";
        r.body = std::to_string(i);
        // Each callback keeps its own copy of i and checks the echoed body against it, so replies
        // handed to the wrong caller fail even when the count is right.
        http_.send(r, [&answered, i](HttpReply reply) {
            EXPECT_EQ(reply.body, "{\"got\":\"" + std::to_string(i) + "\",\"key\":\"\"}");
            ++answered;
        });
    }
    // Nothing has been pumped yet, so all eight must still be pending: send may not deliver a
    // reply by itself.
    EXPECT_EQ(http_.in_flight(), 8u);
    // The limit of 500 pumps makes a lost reply fail the count below where an open loop would
    // hang.
    for (int spins = 0; answered < 8 && spins < 500; ++spins) http_.pump(20);
    EXPECT_EQ(answered, 8);
    EXPECT_EQ(http_.in_flight(), 0u);
}

}  // namespace
}  // namespace solvane
