// Hand-driven stand-ins for the platform seam: a clock that moves only when told,
// and an HTTP client that records each call and answers when the test says so.
#pragma once

#include "platform/http/http.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"

#include <deque>
#include <utility>

namespace solvane::testing {

struct FakeClock final : Clock {
    double unix_now = 1'800'000'000.0;
    std::int64_t monotonic_now = 1'000'000;
    double unix_seconds() const override { return unix_now; }
    std::int64_t monotonic_ms() const override { return monotonic_now; }
};

struct FakeHttp final : Http {
    struct Call {
        HttpRequest request;
        HttpDone done;
    };
    std::deque<Call> calls;
    std::size_t sent = 0;

    void send(HttpRequest request, HttpDone done) override {
        ++sent;
        calls.push_back({std::move(request), std::move(done)});
    }
    // Answers the oldest waiting call.
    void answer(int status, const std::string& body = {}, const std::string& type = "application/json") {
        Call call = std::move(calls.front());
        calls.pop_front();
        call.done(HttpReply{status, type, body});
    }
};

struct CountingRandom final : SecureRandom {
    std::uint8_t next = 0;
    bool fails = false;
    bool fill(std::uint8_t* out, std::size_t count) override {
        if (fails) return false;
        for (std::size_t i = 0; i < count; ++i) out[i] = next++;
        return true;
    }
};

}  // namespace solvane::testing
