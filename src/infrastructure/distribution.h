// Serving a game installed outside an app store: the release feed that tells a
// side-loaded build a newer one exists, the challenge links players share, and the
// link that opened the app, and the two rules for player names. Android-only parts
// report nothing elsewhere.
#pragma once

#include "platform/http/http.h"
#include "platform/system/android_activity.h"
#include "platform/system/clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace solvane {

struct IncomingChallenge {
    bool assisted = false;
    std::string alias;  // empty when the link names no acceptable runner
};

class TovrinDistribution {
public:
    static constexpr int BUILD = 24;
    static constexpr const char* PACKAGE_ID = "org.quelmora.tovrinrun";
    static constexpr std::int64_t CHECK_INTERVAL_MS = 30000;
    static constexpr double FEED_TIMEOUT = 7.0;
    static constexpr std::size_t FEED_LIMIT = 4096;

    // `host` is the distribution host's name from the settings; a name that is not a
    // plain host name counts as none. `android` is nullptr off Android; `opening_link` is where
    // challenge links come from elsewhere (a browser page's address), or nullptr.
    TovrinDistribution(const std::string& host, Http& http, const Clock& clock, AndroidActivity* android,
                       OpeningLink* opening_link = nullptr);
    TovrinDistribution(const TovrinDistribution&) = delete;
    TovrinDistribution& operator=(const TovrinDistribution&) = delete;

    // The text unchanged if it is 3 to 20 of A–Z, a–z, 0–9, space, "_" and "-"; else empty.
    // For every name from outside: server replies, saved files, links.
    static std::string public_alias(const std::string& text);
    // The text trimmed if it then starts with a letter and is 3 to 20 of the same set;
    // else empty. For every name a player types.
    static std::string chosen_name(const std::string& typed);

    const std::string& host() const { return host_; }
    // Empty when no distribution host is configured.
    std::string origin() const;
    std::string challenge_url(const std::string& alias, bool assisted) const;
    bool on_wifi() const;
    std::optional<IncomingChallenge> incoming();
    void check_update();

    // The feed's rule: an object naming our package with a numeric build above ours.
    static bool newer_build_in(const std::string& feed_body);

    bool supported_update = false;
    std::int64_t last_check = -900000;
    bool busy = false;
    std::function<void()> update_found;

private:
    std::string host_;
    Http& http_;
    const Clock& clock_;
    AndroidActivity* android_;
    OpeningLink* opening_link_;
    // A feed reply that arrives after this checker is gone is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Every character but A–Z, a–z, 0–9 and "-._~" as %XX.
std::string percent_encoded(const std::string& text);

}  // namespace solvane
