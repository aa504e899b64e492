// The HTTP face of the service: every backend path, the checks every call passes
// first (publishable key, rate limit, body size and shape, bearer token), and the
// distribution host's pages.
#pragma once

#include "application/run_inputs.h"
#include "server/config.h"
#include "server/rate_limit.h"
#include "server/service.h"

#include <httplib.h>

namespace solvane::server {

class Routes {
public:
    static constexpr std::size_t MAX_BODY = 16 * 1024;
    // A league run carries its inputs: room for those of the longest run the service takes.
    static constexpr std::size_t MAX_SUBMIT_BODY = RunInputs::MAX_TEXT + 8 * 1024;
    static constexpr const char* SUBMIT_PATH = "/rest/v1/rpc/sv_league_submit";

    Routes(const ServerConfig& config, Service& service)
        : config_(config), service_(service), auth_limit_(config.auth_per_minute),
          call_limit_(config.calls_per_minute) {}

    void install(httplib::Server& server);

private:
    enum class Access { PUBLIC, BEARER };
    enum class Limit { AUTH, CALL };
    using PublicCall = Reply (Service::*)(const json&);
    using CallerCall = Reply (Service::*)(const Caller&, const json&);

    void serve(const httplib::Request& request, httplib::Response& response, Limit limit,
               const std::function<Reply(const json& body, const std::optional<Caller>& caller)>& call,
               Access access);
    void post_public(httplib::Server& server, const std::string& path, Limit limit, PublicCall call);
    void post_caller(httplib::Server& server, const std::string& path, CallerCall call);
    void install_pages(httplib::Server& server);
    // The address the rate limits count: the peer's, or the one a trusted front names.
    std::string client_address(const httplib::Request& request) const;

    const ServerConfig& config_;
    Service& service_;
    RateLimiter auth_limit_;
    RateLimiter call_limit_;
};

}  // namespace solvane::server
