#include "server/web_game.h"

#include "infrastructure/distribution.h"

namespace solvane::server {
namespace {

// The page may load and talk to its own origin only, and nobody may frame it: a link or another
// site cannot make it run someone else's code or press its buttons under a cover.
const char* const WEB_POLICY =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; img-src 'self'; "
    "style-src 'self'; frame-ancestors 'none'; object-src 'none'; base-uri 'none'; form-action 'none'";
const char* const KEPT_FOR_GOOD = "public, max-age=31536000, immutable";

// The files in a build's folder (named after its hash) never change; the page, its manifest and
// its service worker must be asked for again each time, so that a new build is found.
bool in_build_folder(const std::string& path) {
    constexpr std::size_t HASH_LENGTH = 16;
    const std::string prefix = "/web/";
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() <= prefix.size() + HASH_LENGTH) return false;
    if (path[prefix.size() + HASH_LENGTH] != '/') return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + HASH_LENGTH; ++i)
        if (!((path[i] >= '0' && path[i] <= '9') || (path[i] >= 'a' && path[i] <= 'f'))) return false;
    return true;
}

}  // namespace

httplib::Headers web_game_headers() {
    return {{"Content-Security-Policy", WEB_POLICY}, {"X-Frame-Options", "DENY"}, {"Referrer-Policy", "same-origin"}};
}

std::string web_cache_control(const std::string& path) { return in_build_folder(path) ? KEPT_FOR_GOOD : "no-cache"; }

std::string web_game_link(const std::string& mode, const std::string& runner) {
    std::string link = std::string("/web/?mode=") + (mode == "rewind" ? "rewind" : "standard");
    const std::string alias = TovrinDistribution::public_alias(runner);
    if (!alias.empty()) link += "&runner=" + percent_encoded(alias);
    return link;
}

std::string web_settings(const ServerConfig& config) {
    return "online/publishable_key = " + config.publishable_key + "\nonline/registration_enabled = true\n";
}

void install_web_game(httplib::Server& server, const ServerConfig& config) {
    if (config.web_folder.empty()) return;
    // Registered before the folder is mounted, yet the folder is looked at first: web.sh puts no
    // settings file into it.
    server.Get("/web/settings.cfg", [&config](const httplib::Request&, httplib::Response& response) {
        for (const auto& [name, value] : web_game_headers()) response.set_header(name, value);
        response.set_header("Cache-Control", "no-store");
        response.set_content(web_settings(config), "text/plain; charset=utf-8");
    });
    server.set_mount_point("/web", config.web_folder, web_game_headers());
    server.set_file_request_handler([](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Cache-Control", web_cache_control(request.path));
    });
    server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    server.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
}

}  // namespace solvane::server
