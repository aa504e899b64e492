// The distribution host's paths: the release feed and two small pages. The pages are fixed
// text; the challenge page's link into the browser game carries only the checked challenge.
#include "server/routes.h"
#include "server/web_game.h"

#include <fstream>

namespace solvane::server {
namespace {

// Counted in bytes. A feed of exactly this size is still served.
constexpr std::size_t MAX_FEED = 4096;

// Leaves the body open: the /play handler may add a browser link before PLAY_PAGE_END closes it.
const char* const PLAY_PAGE_START =
    "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>Solvane challenge</title></head>"
    "<body><h1>You have been challenged!</h1>"
    "<p>Open this link on a phone with Solvane installed to see the score to beat.</p>";
const char* const PLAY_PAGE_END = "<p>No Solvane yet? <a href=\"/get\">Get the game</a>.</p></body></html>";

const char* const GET_PAGE =
    "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>Get Solvane</title></head>"
    "<body><h1>Get Solvane</h1>"
    "<p>Solvane is installed from the file your school, team or event hands out. "
    "Ask the person who shared this page for the newest build.</p></body></html>";

void page(httplib::Response& response, const std::string& html) {
    // With default-src 'none' the browser loads no script, style or image, so these pages must
    // stay plain markup; ordinary links still work. frame-ancestors doesn't fall back to
    // default-src and has to be named itself.
    response.set_header("Content-Security-Policy", "default-src 'none'; frame-ancestors 'none'");
    response.set_header("X-Frame-Options", "DENY");
    response.set_content(html, "text/html; charset=utf-8");
}

}  // namespace

void Routes::install_pages(httplib::Server& server) {
    // The file is opened on each request, so a replaced feed is served without a restart.
    server.Get("/releases/latest.json", [this](const httplib::Request&, httplib::Response& response) {
        std::ifstream in(config_.release_file, std::ios::binary);
        // One byte over the limit tells the sizes apart: reading a 4096-byte file runs into its
        // end and sets eof, while 4097 bytes fill the buffer without it.
        std::string feed(MAX_FEED + 1, '\0');
        if (!config_.release_file.empty() && in) {
            in.read(feed.data(), static_cast<std::streamsize>(feed.size()));
            feed.resize(static_cast<std::size_t>(in.gcount()));
        }
        // A file that didn't open never reaches eof, so it ends here too. With exceptions off,
        // malformed or empty text parses to a discarded value, which is no object.
        if (config_.release_file.empty() || !in.eof() || feed.size() > MAX_FEED ||
            !json::parse(feed, nullptr, false).is_object()) {
            response.status = 404;
            return;
        }
        response.set_content(feed, "application/json");
    });
    server.Get("/play", [this](const httplib::Request& request, httplib::Response& response) {
        std::string html = PLAY_PAGE_START;
        if (!config_.web_folder.empty()) {
            // An absent parameter arrives as an empty string. The result goes into a quoted
            // attribute unchanged, so web_game_link must return text that fits there.
            html += "<p><a href=\"" + web_game_link(request.get_param_value("mode"), request.get_param_value("runner")) +
                    "\">Play in your browser</a></p>";
        }
        page(response, html + PLAY_PAGE_END);
    });
    server.Get("/get", [](const httplib::Request&, httplib::Response& response) { page(response, GET_PAGE); });
    install_web_game(server, config_);
}

}  // namespace solvane::server
