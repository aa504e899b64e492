#include "server/routes.h"

#include "infrastructure/online/json_depth.h"
#include "server/json_input.h"

#include <cctype>

namespace solvane::server {
namespace {

void send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    if (reply.retry_after_seconds > 0) response.set_header("Retry-After", std::to_string(reply.retry_after_seconds));
    if (reply.status != 204) response.set_content(reply.body.dump(), "application/json");
}

bool looks_like_address(const std::string& text) {
    if (text.empty() || text.size() > 45) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '.' && c != ':') return false;
    return true;
}

// A chunked body has no length to check before it is read, and the client never needs one:
// it is refused from its headers alone, and the connection closed so that the unread body is
// not taken for the next request. A body over the submission's cap by its length is answered
// 413 by the library (set_payload_max_length), which skips it without keeping it.
httplib::Server::HandlerResponse refuse_before_routing(const httplib::Request& request, httplib::Response& response) {
    // The library decodes the path before it looks for a file, and the file system ends a name
    // at a NUL: "index.html%00.png" would be the page, served as an image.
    if (has_control_characters(request.path)) {
        send(response, error_reply(400, "invalid_path"));
        return httplib::Server::HandlerResponse::Handled;
    }
    if (!request.has_header("Transfer-Encoding")) return httplib::Server::HandlerResponse::Unhandled;
    response.set_header("Connection", "close");
    send(response, error_reply(411, "length_required"));
    return httplib::Server::HandlerResponse::Handled;
}

// Every reply, a file's or an error's too: no browser guesses a type other than the one sent,
// and no cache keeps a reply that may carry tokens (RFC 6749 §5.1).
void add_reply_headers(const httplib::Request& request, httplib::Response& response) {
    response.set_header("X-Content-Type-Options", "nosniff");
    if (request.path.rfind("/auth/", 0) == 0 || request.path.rfind("/crew/", 0) == 0) {
        response.set_header("Cache-Control", "no-store");
        response.set_header("Pragma", "no-cache");
    }
}

std::string bearer_of(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

}  // namespace

void Routes::serve(const httplib::Request& request, httplib::Response& response, Limit limit,
                   const std::function<Reply(const json&, const std::optional<Caller>&)>& call, Access access) {
    // Only a league run, with its inputs, may be larger.
    if (request.path != SUBMIT_PATH && request.body.size() > MAX_BODY)
        return send(response, error_reply(413, "body_too_large"));
    if (!same_secret(request.get_header_value("apikey"), config_.publishable_key))
        return send(response, error_reply(401, "invalid_apikey"));
    RateLimiter& limiter = limit == Limit::AUTH ? auth_limit_ : call_limit_;
    Reply limited = error_reply(429, "rate_limited");
    if (!limiter.allow(client_address(request), limited.retry_after_seconds)) return send(response, limited);

    json body = json::object();
    if (!request.body.empty()) {
        if (request.get_header_value("Content-Type").rfind("application/json", 0) != 0)
            return send(response, error_reply(400, "json_required"));
        if (!json_depth_within(request.body)) return send(response, error_reply(400, "invalid_json"));
        body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return send(response, error_reply(400, "invalid_json"));
    }
    std::optional<Caller> caller;
    if (access == Access::BEARER) {
        const std::string token = bearer_of(request);
        if (token.empty() || token.size() > 128) return send(response, error_reply(401, "invalid_token"));
        auto found = service_.caller_of(token);
        if (auto* refusal = std::get_if<Reply>(&found)) return send(response, *refusal);
        caller = std::get<Caller>(std::move(found));
    }
    send(response, call(body, caller));
}

std::string Routes::client_address(const httplib::Request& request) const {
    // Any process on the front's machine shares its address; only the front knows the secret.
    if (config_.trusted_front.empty() || request.remote_addr != config_.trusted_front ||
        !same_secret(request.get_header_value(FRONT_SECRET_HEADER), config_.front_secret))
        return request.remote_addr;
    const std::string named = request.get_header_value("X-Real-IP");
    return looks_like_address(named) ? named : request.remote_addr;
}

void Routes::post_public(httplib::Server& server, const std::string& path, Limit limit, PublicCall call) {
    server.Post(path, [this, limit, call](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, limit,
              [this, call](const json& body, const std::optional<Caller>&) { return (service_.*call)(body); },
              Access::PUBLIC);
    });
}

void Routes::post_caller(httplib::Server& server, const std::string& path, CallerCall call) {
    server.Post(path, [this, call](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, Limit::CALL,
              [this, call](const json& body, const std::optional<Caller>& caller) {
                  return (service_.*call)(*caller, body);
              },
              Access::BEARER);
    });
}

void Routes::install(httplib::Server& server) {
    server.set_payload_max_length(MAX_SUBMIT_BODY);
    server.set_pre_routing_handler(refuse_before_routing);
    server.set_post_routing_handler(add_reply_headers);
    // The token path carries its grant in the query; any other grant is no path at all.
    server.Post("/auth/v1/token", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string grant = request.get_param_value("grant_type");
        const PublicCall call = grant == "password"        ? &Service::sign_in
                                : grant == "refresh_token" ? &Service::refresh
                                                           : nullptr;
        if (!call) return send(response, error_reply(400, "unsupported_grant_type"));
        serve(request, response, Limit::AUTH,
              [this, call](const json& body, const std::optional<Caller>&) { return (service_.*call)(body); },
              Access::PUBLIC);
    });
    server.Post("/auth/v1/logout", [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, Limit::CALL,
              [this](const json&, const std::optional<Caller>& caller) { return service_.sign_out(*caller); },
              Access::BEARER);
    });
    post_public(server, "/crew/v1/join-named", Limit::AUTH, &Service::join_named);
    post_caller(server, "/rest/v1/rpc/sv_set_player_name", &Service::set_player_name);
    server.Post("/rest/v1/rpc/sv_my_player_name", [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, Limit::CALL,
              [this](const json&, const std::optional<Caller>& caller) { return service_.my_player_name(*caller); },
              Access::BEARER);
    });
    server.Post("/rest/v1/rpc/sv_submit_run", [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, Limit::CALL,
              [this](const json& body, const std::optional<Caller>& caller) {
                  return service_.submit_run(*caller, body, false);
              },
              Access::BEARER);
    });
    server.Post(SUBMIT_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, Limit::CALL,
              [this](const json& body, const std::optional<Caller>& caller) {
                  return service_.submit_run(*caller, body, true);
              },
              Access::BEARER);
    });
    post_caller(server, "/rest/v1/rpc/sv_league_mine", &Service::league_mine);
    post_public(server, "/rest/v1/rpc/sv_league_board", Limit::CALL, &Service::league_board);
    post_public(server, "/rest/v1/rpc/sv_challenge_rank", Limit::CALL, &Service::challenge_rank);
    install_pages(server);

    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        send(response, error_reply(500, "unavailable"));
    });
}

}  // namespace solvane::server
