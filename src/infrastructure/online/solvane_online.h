// The game's only link to the backend: configuration, the request function, accounts
// and tokens, the public player name, run sync and the leaderboard. Inert unless the
// project settings name a valid backend; then it reads and writes three small files in
// the data folder. Every operation resumes on the main thread when its reply arrives,
// and every failure ends in a message in `status` or `name_status`, never a throw.
#pragma once

#include "infrastructure/online/run_ledger.h"
#include "infrastructure/online/server_numbers.h"
#include "platform/files/files.h"
#include "platform/http/http.h"
#include "platform/settings/project_settings.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace solvane {

struct OnlineReply {
    int code = 0;                       // the HTTP status, or 0 for no reply
    std::optional<nlohmann::json> data;  // the parsed JSON body, when there was one
};

class SolvaneOnline {
public:
    using json = nlohmann::json;

    static constexpr const char* SESSION_FILE = "solvane_session.json";
    static constexpr const char* SIGNUP_FILE = "solvane_signup.json";
    static constexpr const char* BOARD_FILE = "solvane_leaderboard.json";
    static constexpr double REQUEST_TIMEOUT = 8.0;
    static constexpr std::size_t REPLY_LIMIT = 64000;
    static constexpr std::size_t SMALL_FILE_LIMIT = 64000;
    static constexpr std::int64_t SYNC_INTERVAL_MS = 15000;
    static constexpr double TOKEN_MARGIN = 45.0;
    // Runs still waiting beyond this many stop being pending, so a history can always be trimmed.
    static constexpr std::size_t PENDING_LIMIT = 50;

    // Reads the settings and, when they are valid, the leaderboard cache and the saved session.
    SolvaneOnline(const ProjectSettings& settings, Http& http, Files& files, const Clock& clock,
                  SecureRandom& random, std::string data_folder);
    SolvaneOnline(const SolvaneOnline&) = delete;
    SolvaneOnline& operator=(const SolvaneOnline&) = delete;

    bool configured() const { return ready_for_online_; }
    static bool valid_owner(const std::string& text);

    void request(const std::string& path, const json& body, const std::string& token,
                 std::function<void(OnlineReply)> done);
    std::string signup_ticket();
    // `done` runs once when the attempt is over, whatever its outcome (the shell waits for it).
    void authenticate(const std::string& identifier, std::string password, bool adult_confirmed, bool registration,
                      const std::string& chosen, std::function<void()> done = {});
    bool accept_session(const json& body, const std::string& expected_owner = {});
    void save_player_name(const std::string& typed, std::function<void()> done = {});
    void remember_name(const std::string& name);
    void refresh_access(std::function<void(bool)> done);
    void sign_out();
    // The run history the sync works on (nothing: no sync). Each call starts a new attachment,
    // so a sync begun on the one before ends unheard, even if a new ledger sits at the same address.
    void attach_ledger(RunLedger* ledger);
    void sync();
    void refresh_board();
    // The board of that tab is the one shown from now on; the rows held are no longer live.
    void choose_board(bool assisted);
    // The challenger's rank on the combined board, or nothing for a reply that does not hold up
    // or an unreachable server; a reply after the client is gone never arrives.
    void challenge_rank(const std::string& alias, bool assisted,
                        std::function<void(std::optional<ChallengeRank>)> done);
    // What the account screen says: the Runner ID went to the clipboard (announced); a typed
    // name waits while a sync runs, or nothing (both for the caller to show).
    void runner_id_copied();
    void name_waits_for_sync();
    void clear_status();

    // The leaderboard tab in force, its rows checked.
    BoardTab board_tab() const {
        return {board_assisted_, board_places(board_, board_assisted_), board_loading_, board_live_};
    }
    bool board_assisted() const { return board_assisted_; }
    // The lists as fetched or cached, under "false" and "true" (what the cache file keeps).
    const json& stored_boards() const { return board_; }
    // The player's own place on a board as last confirmed; nothing before a sync has confirmed one.
    std::optional<ConfirmedRank> confirmed_rank(bool assisted) const {
        return solvane::confirmed_rank(confirmed_ranks_, assisted);
    }

    json read_local(const std::string& path) const;
    bool write_local(const std::string& path, const json& object, Files::Access access) const;
    std::string local_path(const char* name) const { return data_folder_ + "/" + name; }

    const std::string& base_url() const { return base_url_; }
    bool registration_enabled() const { return registration_enabled_; }
    // The member whose profile is in force; kept when the sign-in ends with the tokens refused.
    const std::string& account_id() const { return account_id_; }
    // A member holding a sign-in the server may renew.
    bool is_signed_in() const { return !account_id_.empty() && !refresh_token_.empty(); }
    const std::string& access_token() const { return access_token_; }
    const std::string& refresh_token() const { return refresh_token_; }
    double expires_at() const { return expires_at_; }  // Unix seconds; 0 when the access token is spent
    const std::string& display_alias() const { return display_alias_; }
    const std::string& crew_id() const { return crew_id_; }  // the Runner ID
    const std::string& status() const { return status_; }
    const std::string& name_status() const { return name_status_; }
    // An account operation or a sync is under way; another waits for it.
    bool busy() const { return busy_; }
    std::int64_t next_sync() const { return next_sync_; }  // on the monotonic clock
    // Signed in, and the interval since the last sync has run out.
    bool sync_due() const { return is_signed_in() && clock_.monotonic_ms() >= next_sync_; }

    // Announcements, each to one listener (an empty function: none).
    void on_changed(std::function<void()> listener) { changed_ = std::move(listener); }
    void on_signed_in(std::function<void(const std::string& account_id)> listener) {
        signed_in_ = std::move(listener);
    }
    void on_rankings_changed(std::function<void()> listener) { rankings_changed_ = std::move(listener); }
    // Console warnings; never given a token, password or key.
    void on_warning(std::function<void(const std::string&)> listener) { warn_ = std::move(listener); }

    // Tests shorten this to see a stalled server time out.
    void set_request_timeout(double seconds) { request_timeout_ = seconds; }

    // A state shown without a server, for the gallery's scenes and the screens' tests: taken as if
    // configured, signed in and fetched. Nothing is written, and a staged member never syncs.
    struct Staged {
        bool configured = true;
        bool registration_enabled = true;
        std::string account_id;  // a member when set
        bool signed_in = false;  // the member holds a sign-in (a stand-in that no server would take)
        std::string runner_id, alias, status;
        BoardTab board;                           // the tab in force and the list held for it
        std::optional<BoardPlaces> other_board;  // the list held for the other tab
        std::optional<ConfirmedRank> standard_rank, assisted_rank;  // the player's confirmed places
    };
    void stage(const Staged& state);

private:
    void restore_session();
    bool write_session();
    void finish_authentication(bool registration, const OnlineReply& reply);
    void submit_pending(json runs, std::size_t index, int submitted, std::uint64_t attachment);
    void fetch_bests(int submitted, std::uint64_t attachment);
    bool still_attached(std::uint64_t attachment) const { return member_ && attachment == attachment_; }
    void finish_sync(int submitted);
    void fetch_board();
    void announce_changed() { if (changed_) changed_(); }
    void announce_rankings() { if (rankings_changed_) rankings_changed_(); }

    // Configuration.
    std::string base_url_;
    std::string public_key_;
    bool registration_enabled_ = false;
    bool ready_for_online_ = false;
    // Account.
    std::string account_id_;
    std::string access_token_;
    std::string refresh_token_;
    double expires_at_ = 0;
    std::string display_alias_;
    std::string crew_id_;
    std::string status_;
    std::string name_status_;
    bool busy_ = false;
    // Sync and leaderboard.
    std::int64_t next_sync_ = 0;
    json confirmed_ranks_ = json::object();
    json board_ = json::object();
    bool board_live_ = false;
    bool board_assisted_ = false;
    bool board_loading_ = false;

    std::function<void()> changed_;
    std::function<void(const std::string& account_id)> signed_in_;
    std::function<void()> rankings_changed_;
    std::function<void(const std::string&)> warn_;
    double request_timeout_ = REQUEST_TIMEOUT;

    Http& http_;
    Files& files_;
    const Clock& clock_;
    SecureRandom& random_;
    std::string data_folder_;
    // Replies that arrive after the client is gone are dropped, not delivered to freed memory.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // A fetch was asked for while one ran (say, by a sync that has just submitted a run): the rows on
    // their way may predate it, so one more fetch follows.
    bool board_asked_again_ = false;
    RunLedger* member_ = nullptr;
    std::uint64_t attachment_ = 0;
};

}  // namespace solvane
