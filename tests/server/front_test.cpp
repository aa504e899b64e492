// The backend as scripts/backend.sh starts it, attacked through its front on loopback: floods
// of body and headers, slow clients, range tricks, old TLS and guessing from one address; and
// the web game it serves, compressed.
// The game's headers before the HTTP library's, which lets a system header define FAR.
#include "support/played_run.h"

#include "support/front.h"
#include "support/process_stats.h"
#include "support/tls_socket.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace solvane {
namespace {

using nlohmann::json;
using testing::Front;
using testing::TlsSocket;
using Clock = std::chrono::steady_clock;

constexpr long MEMORY_LIMIT_KB = 100 * 1024;

class FrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);  // refused uploads end with the front closing on us
        front_ = std::make_unique<Front>(environment_);
        ASSERT_TRUE(front_->ok()) << front_->problem();
    }
    std::unique_ptr<httplib::SSLClient> client() const {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", front_->port());
        c->set_ca_cert_path(front_->ca_file().c_str());
        c->enable_server_certificate_verification(true);
        return c;
    }
    httplib::Headers api_headers(httplib::Headers more = {}) const {
        more.emplace("apikey", front_->publishable_key());
        return more;
    }
    int board_status() const {
        const auto r = client()->Post("/rest/v1/rpc/sv_league_board", api_headers(),
                                      R"({"p_assisted":false,"p_rules":0})", "application/json");
        return r ? r->status : 0;
    }
    void expect_memory_bounded() const {
        for (const pid_t pid : front_->processes()) {
            SCOPED_TRACE(pid);
            const long peak = testing::proc_status(pid, "VmHWM");
            EXPECT_GT(peak, 0);
            EXPECT_LT(peak, MEMORY_LIMIT_KB);
        }
    }
    // Settings of the script; the minimal password hashing cost keeps the server's memory to its own.
    std::vector<std::string> environment_ = {"SOLVANE_SERVER_OPTIONS=--fast-hash"};
    std::unique_ptr<Front> front_;
};

// One sign-in a minute per address, after a burst of ten.
class SignInLimitTest : public FrontTest {
protected:
    SignInLimitTest() { environment_.push_back("SOLVANE_FRONT_SIGNINS=1"); }
};

// A web build laid out as web.sh lays it out (the page and its worker, the rest in a folder named
// after the build's hash), each file as compressible as the real ones, in a folder that the
// server (which gives up root) can read.
class WebGameFrontTest : public FrontTest {
protected:
    static constexpr std::size_t FILE_BYTES = 64 * 1024;
    static constexpr const char* BUILD = "0123456789abcdef";
    static constexpr const char* FILES[] = {"index.html", "sw.js", "0123456789abcdef/solvane.js",
                                            "0123456789abcdef/solvane.wasm", "0123456789abcdef/solvane.data"};

    WebGameFrontTest() {
        char name[] = "/tmp/solvane-web-front-XXXXXX";
        folder_ = mkdtemp(name) ? name : "";
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
        for (std::size_t i = 0; content_.size() < FILE_BYTES; ++i)
            content_ += "frame " + std::to_string(i % 97) + " of the street, lane " + std::to_string(i % 3) + "\n";
        std::filesystem::create_directory(folder_ + "/" + BUILD);
        std::filesystem::permissions(folder_ + "/" + BUILD, std::filesystem::perms::owner_all |
                                                                std::filesystem::perms::others_read |
                                                                std::filesystem::perms::others_exec);
        for (const char* file : FILES) std::ofstream(folder_ + "/" + file, std::ios::binary) << content_;
        environment_.push_back("SOLVANE_WEB=" + folder_);
    }
    ~WebGameFrontTest() override { std::filesystem::remove_all(folder_); }

    std::string folder_;
    std::string content_;
};

// Sends `head`, then `block` after `block` up to `total` bytes in all, until the front answers;
// gives how much was sent by then and the answer's first line.
std::pair<std::size_t, std::string> send_until_answered(TlsSocket& socket, const std::string& head,
                                                        const std::string& block, std::size_t total) {
    std::size_t sent = 0;
    if (!socket.write(head)) return {0, ""};
    while (sent < total && !socket.readable(0) && socket.write(block)) sent += block.size();
    if (!socket.readable(2000)) return {sent, ""};
    const std::string reply = socket.read(4096);
    return {sent, reply.substr(0, reply.find('\r'))};
}

TEST_F(FrontTest, AHugeChunkedBodyAndMillionsOfHeadersAreRefusedEarly) {
    struct Case { const char* what; std::string head, block; std::size_t total; const char* answer; };
    std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
    std::string headers;
    for (int i = 0; i < 1000; ++i) headers += "X-Filler-" + std::to_string(i) + ": a\r\n";
    const std::string post = "POST /rest/v1/rpc/sv_league_board HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                             front_->publishable_key() + "\r\nContent-Type: application/json\r\n";
    for (const Case& c : {Case{"300 MB chunked", post + "Transfer-Encoding: chunked\r\n\r\n", chunk,
                               300u << 20, "HTTP/1.1 413 Request Entity Too Large"},
                          {"four million headers", "GET /play HTTP/1.1\r\nHost: 127.0.0.1\r\n", headers,
                           4000 * headers.size(), "HTTP/1.1 400 Bad Request"}}) {
        SCOPED_TRACE(c.what);
        TlsSocket socket(front_->port(), {});
        ASSERT_TRUE(socket.connected());
        const auto [sent, answer] = send_until_answered(socket, c.head, c.block, c.total);
        EXPECT_EQ(answer, c.answer);
        // Loopback's socket buffers take several MiB before a busy front even answers.
        EXPECT_LT(sent, 16u << 20) << "the front read on";
    }
    expect_memory_bounded();
    EXPECT_EQ(board_status(), 200);
}

TEST_F(FrontTest, OnlyALeagueRunMayCarryALargeBody) {
    // Inputs of the longest run a person could play, forged here: the server reads and refuses them.
    const json run = {{"p_run_id", std::string(32, 'b')}, {"p_score", 1}, {"p_duration_ms", 60000}, {"p_water", 0},
                      {"p_assisted", false}, {"p_rules", 2}, {"p_seed", 1},
                      {"p_inputs", std::string(RunInputs::MAX_TEXT - 10, '1')}};
    const json board = {{"p_assisted", false}, {"p_rules", 0}, {"padding", std::string(100000, ' ')}};
    struct Case { const char* path; std::string body; int status; };
    for (const Case& c : {Case{"/rest/v1/rpc/sv_league_submit", run.dump(), 401},  // read, then asked for a token
                          Case{"/rest/v1/rpc/sv_league_board", board.dump(), 413},
                          Case{"/rest/v1/rpc/sv_league_submit", run.dump() + std::string(16000, ' '), 413}}) {
        SCOPED_TRACE(c.path);
        const auto r = client()->Post(c.path, api_headers(), c.body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
    }
}

TEST_F(FrontTest, SlowClientsDoNotDelayANormalRequest) {
    const auto median_call_ms = [&] {
        std::vector<double> times;
        for (int i = 0; i < 7; ++i) {
            const auto start = Clock::now();
            EXPECT_EQ(board_status(), 200);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double unhindered = median_call_ms();

    // 64 clients, from an address of their own, each stuck in the middle of its headers.
    std::vector<std::unique_ptr<TlsSocket>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<TlsSocket>(front_->port(), TlsSocket::Options{"127.0.0.2"}));
        ASSERT_TRUE(slow.back()->connected());
        ASSERT_TRUE(slow.back()->write("POST /rest/v1/rpc/sv_league_board HTTP/1.1\r\nHo"));
    }
    for (auto& s : slow) s->write("s");
    const double hindered = median_call_ms();
    EXPECT_LT(hindered, unhindered + 100) << "unhindered " << unhindered << " ms";
}

TEST_F(FrontTest, ARangeOfManyPartsGetsThePlainReply) {
    std::string ranges = "bytes=0-";
    for (int i = 1; i < 1300; ++i) ranges += ",0-";
    const auto plain = client()->Get("/play");
    const auto ranged = client()->Get("/play", {{"Range", ranges}});
    ASSERT_TRUE(plain && ranged);
    EXPECT_EQ(ranged->status, 200);
    EXPECT_EQ(ranged->body, plain->body);
    const auto board = client()->Post("/rest/v1/rpc/sv_league_board", api_headers({{"Range", ranges}}),
                                      R"({"p_assisted":false,"p_rules":0})", "application/json");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->status, 200);
    EXPECT_EQ(board->body, "[]");
}

TEST_F(FrontTest, OnlyTls12AndLaterWithAeadSuitesAreSpoken) {
    EXPECT_EQ(testing::tls_handshakes(front_->port()), (std::array<bool, 4>{false, false, true, true}));
}

// Its page, code and packed assets come gzip-compressed to a browser that accepts it, and whole
// to one that does not.
TEST_F(WebGameFrontTest, TheGameComesCompressedToABrowserThatTakesIt) {
    auto c = client();
    c->set_decompress(false);
    for (const char* file : FILES) {
        SCOPED_TRACE(file);
        const auto packed = c->Get((std::string("/web/") + file).c_str(), {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(packed);
        EXPECT_EQ(packed->status, 200);
        EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
        EXPECT_LT(packed->body.size(), content_.size() / 4);
        const auto whole = c->Get((std::string("/web/") + file).c_str());
        ASSERT_TRUE(whole);
        EXPECT_FALSE(whole->has_header("Content-Encoding"));
        EXPECT_EQ(whole->body, content_);
    }
}

TEST_F(WebGameFrontTest, ThePageComesWithItsPolicyHstsAndCachingByFile) {
    auto c = client();
    for (const char* file : FILES) {
        SCOPED_TRACE(file);
        const auto reply = c->Get((std::string("/web/") + file).c_str());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        // Once each: the front's copy in place of the server's.
        EXPECT_EQ(reply->get_header_value_count("Content-Security-Policy"), 1u);
        const std::string policy = reply->get_header_value("Content-Security-Policy");
        for (const char* directive : {"script-src 'self' 'wasm-unsafe-eval'", "connect-src 'self'",
                                      "frame-ancestors 'none'", "object-src 'none'", "base-uri 'none'"})
            EXPECT_NE(policy.find(directive), std::string::npos) << directive;
        EXPECT_EQ(reply->get_header_value_count("X-Content-Type-Options"), 1u);
        EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(reply->get_header_value("X-Frame-Options"), "DENY");
        EXPECT_EQ(reply->get_header_value("Strict-Transport-Security"), "max-age=31536000");
        const bool in_build = std::string(file).find(BUILD) == 0;
        EXPECT_EQ(reply->get_header_value("Cache-Control"),
                  in_build ? "public, max-age=31536000, immutable" : "no-cache");
    }
}

TEST_F(SignInLimitTest, AccountsWorkThroughItAndGuessingFromOneAddressIsSlowedThere) {
    const json join = {{"password", "correct horse"}, {"adult_confirmed", true}, {"player_name", "Front Runner"},
                       {"ticket", std::string(32, 'f')}};
    const auto joined = client()->Post("/crew/v1/join-named", api_headers(), join.dump(), "application/json");
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->status, 200) << joined->body;
    const std::string token = json::parse(joined->body)["access_token"];
    const auto stored = client()->Post("/rest/v1/rpc/sv_league_submit",
                                       api_headers({{"Authorization", "Bearer " + token}}),
                                       testing::played_run(5, 1).dump(), "application/json");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, "true");

    // A header naming another client is no way around the limit.
    const json guess = {{"email", "someone@school.example"}, {"password", "guess number"}};
    int refused = 0, limited = 0;
    for (int i = 0; i < 14; ++i) {
        const auto r = client()->Post("/auth/v1/token?grant_type=password",
                                      api_headers({{"X-Real-IP", "198.51.100." + std::to_string(i)}}), guess.dump(),
                                      "application/json");
        ASSERT_TRUE(r);
        if (r->status == 400) ++refused;
        if (r->status == 429) {
            ++limited;
            EXPECT_EQ(r->get_header_value("Retry-After"), "1");
            EXPECT_EQ(json::parse(r->body, nullptr, false)["error"], "rate_limited");
        }
    }
    EXPECT_GE(refused, 10);
    EXPECT_GE(limited, 2);
    // Another address is not held up for another account; the account guessed at stays limited
    // from every address.
    const auto from_another_address = [&](const json& body) {
        TlsSocket other(front_->port(), {"127.0.0.3", TLS1_3_VERSION, "ALL"});
        EXPECT_TRUE(other.write("POST /auth/v1/token?grant_type=password HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                                front_->publishable_key() + "\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.dump().size()) + "\r\nConnection: close\r\n\r\n" + body.dump()));
        return other.read();
    };
    EXPECT_EQ(from_another_address({{"email", "someone.else@school.example"}, {"password", "guess number"}})
                  .rfind("HTTP/1.1 400", 0),
              0u);
    EXPECT_EQ(from_another_address(guess).rfind("HTTP/1.1 429", 0), 0u);
}

}  // namespace
}  // namespace solvane
