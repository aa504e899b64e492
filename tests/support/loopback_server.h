// An HTTPS test server on 127.0.0.1 with a free port, running on its own thread for
// the life of the object. Tests give it whatever handlers the case needs, hostile ones included.
#pragma once

#include "support/tls.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace solvane::testing {

class LoopbackServer {
public:
    explicit LoopbackServer(const TestCertificate& identity = test_certificate())
        : server_(identity.certificate.c_str(), identity.key.c_str()) {
        // One call per connection, so stopping never waits out a client's idle keep-alive.
        server_.set_keep_alive_max_count(1);
    }
    ~LoopbackServer() { stop(); }

    httplib::SSLServer& routes() { return server_; }

    // Binds and starts serving; returns false when the server could not start.
    bool start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int waited = 0; !server_.is_running() && waited < 5000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server_.is_running();
    }
    void stop() {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace solvane::testing
