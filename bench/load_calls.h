// The pieces every load benchmark shares: where the load goes, one backend call as our HTTPS
// client sends it, and a wait for replies with a bound.
#pragma once

#include "platform/http/curl_http.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>

namespace solvane::load {

struct Target {
    std::string origin, publishable_key, ca_file;
};

inline HttpRequest call(const Target& target, const std::string& path, const nlohmann::json& body,
                        const std::string& token = {}) {
    HttpRequest r;
    r.url = target.origin + path;
    r.headers = {"Content-Type: application/json", "apikey: " + target.publishable_key};
    if (!token.empty()) r.headers.push_back("Authorization: Bearer " + token);
    r.body = body.dump();
    return r;
}

inline void pump_until(CurlHttp& http, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done() && std::chrono::steady_clock::now() < deadline) http.pump(5);
}

}  // namespace solvane::load
