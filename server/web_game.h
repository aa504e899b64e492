// The browser build of the game, served from the distribution host so that it talks to its own
// origin: its files under /web/, the settings it starts with, and the link from a challenge
// page into it.
#pragma once

#include "server/config.h"

#include <httplib.h>

#include <string>

namespace solvane::server {

// "/web/?mode=…" with the challenge's mode ("rewind", anything else is "standard") and, when the
// runner's name passes the public name rules, "&runner=" with it percent-encoded: nothing from
// the request reaches the page unchecked.
std::string web_game_link(const std::string& mode, const std::string& runner);

// The settings file of the browser build: this server's publishable key and sign-up. The page
// adds its own origin as the backend and the distribution host.
std::string web_settings(const ServerConfig& config);

// The headers of every reply under /web/: the page's content policy and no framing (no sniffing
// comes with every reply of the server).
httplib::Headers web_game_headers();
// "no-cache" for the page, its manifest and its service worker; cached for good for the files in a
// build's folder (/web/<16 hex digits>/…), which never change under their name.
std::string web_cache_control(const std::string& path);

// Serves config.web_folder under /web/ (nothing when it is not set).
void install_web_game(httplib::Server& server, const ServerConfig& config);

}  // namespace solvane::server
