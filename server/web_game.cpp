#include "server/web_game.h"

#include "infrastructure/distribution.h"

namespace solvane::server {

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
        response.set_header("Cache-Control", "no-store");
        response.set_content(web_settings(config), "text/plain; charset=utf-8");
    });
    server.set_mount_point("/web", config.web_folder);
    server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
}

}  // namespace solvane::server
