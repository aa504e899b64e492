// Configuration, the request function, the small files and the session tokens.
#include "infrastructure/online/solvane_online.h"

#include "infrastructure/distribution.h"
#include "infrastructure/online/online_settings.h"
#include "infrastructure/online/json_depth.h"
#include "infrastructure/online/online_texts.h"
#include "infrastructure/online/runner_id.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace solvane {
namespace {

using json = nlohmann::json;

constexpr std::size_t MAX_TOKEN = 4096;
constexpr double DEFAULT_EXPIRES_IN = 3600, MIN_EXPIRES_IN = 60, MAX_EXPIRES_IN = 3600;

std::string trimmed(const std::string& text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), space);
    // The backward search stops at `begin`, so text that is all whitespace gives an empty range.
    const auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), space).base();
    return std::string(begin, end);
}

// Tokens travel in a header: visible ASCII only, so no reply can smuggle a line break in.
bool usable_token(const json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= MAX_TOKEN &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
}

// The pointer refers into `object` and is valid only while that value lives unchanged. Null covers
// both a missing key and a non-object.
const json* member_of(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string text_of(const json& object, const char* key) {
    const json* value = member_of(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

SolvaneOnline::SolvaneOnline(const ProjectSettings& settings, Http& http, Files& files, const Clock& clock,
                             SecureRandom& random, std::string data_folder)
    : http_(http), files_(files), clock_(clock), random_(random), data_folder_(std::move(data_folder)) {
    base_url_ = trimmed(settings.text("online/base_url"));
    // The path in refresh_access starts with a slash, so one at the end of the address is dropped.
    // The saved files' `server` is compared with this shortened form, and a cache from another
    // server is ignored.
    if (!base_url_.empty() && base_url_.back() == '/') base_url_.pop_back();
    public_key_ = trimmed(settings.text("online/publishable_key"));
    registration_enabled_ = settings.flag("online/registration_enabled");
    ready_for_online_ = valid_base_url(base_url_) && valid_publishable_key(public_key_);
    if (!ready_for_online_) return;

    const json cache = read_local(local_path(BOARD_FILE));
    if (text_of(cache, "server") == base_url_) {
        const json* boards = member_of(cache, "boards");
        if (boards && boards->is_object()) board_ = *boards;
    }
    restore_session();
}

// Takes up the saved sign-in if server, owner and refresh token all hold up; a bad Runner ID is
// merely blanked. The access token is not in the file, so the first refresh_access after a start
// has to ask the server.
void SolvaneOnline::restore_session() {
    const json saved = read_local(local_path(SESSION_FILE));
    const std::string owner = text_of(saved, "owner");
    const json* refresh = member_of(saved, "refresh");
    if (text_of(saved, "server") != base_url_ || !valid_owner(owner) || !refresh || !usable_token(*refresh)) return;
    account_id_ = owner;
    refresh_token_ = refresh->get<std::string>();
    display_alias_ = TovrinDistribution::public_alias(text_of(saved, "alias"));
    const std::string runner = text_of(saved, "runner_id");
    crew_id_ = is_runner_id(runner) ? runner : std::string();
}

// Accepts 36 characters made of 32 hex digits and four hyphens; length and digit count together
// fix the number of hyphens, not their places.
bool SolvaneOnline::valid_owner(const std::string& text) {
    if (text.size() != 36) return false;
    std::size_t digits = 0;
    for (char c : text) {
        if (c == '-') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        ++digits;
    }
    return digits == 32;
}

void SolvaneOnline::request(const std::string& path, const json& body, const std::string& token,
                            std::function<void(OnlineReply)> done) {
    // Nothing leaves the device until the settings are valid, so a mistyped address never gets the key.
    if (!ready_for_online_) {
        // Runs before request returns, with code 0 and no data, so callers must be ready for
        // `done` inside the call.
        done(OnlineReply{});
        return;
    }
    HttpRequest call;
    call.url = base_url_ + path;
    call.headers = {"Content-Type: application/json", "apikey: " + public_key_};
    if (!token.empty()) call.headers.push_back("Authorization: Bearer " + token);
    call.body = body.dump();
    call.timeout_seconds = request_timeout_;
    call.max_reply_bytes = REPLY_LIMIT;
    // The weak reference expires with the client. `done` may capture `this`, as it does in
    // refresh_access, so it must not run after that.
    http_.send(std::move(call), [done = std::move(done), alive = std::weak_ptr<bool>(alive_)](HttpReply reply) {
        if (alive.expired()) return;
        OnlineReply result;
        result.code = reply.status;
        // A body that is not JSON, nests too deeply or fails to parse leaves `data` empty but
        // keeps the status, so callers test both. The prefix match lets "application/json;
        // charset=utf-8" through, and depth is checked before the parser sees the text.
        if (!reply.body.empty() && starts_with(reply.content_type, "application/json") &&
            json_depth_within(reply.body)) {
            json parsed = json::parse(reply.body, nullptr, false);
            if (!parsed.is_discarded()) result.data = std::move(parsed);
        }
        done(std::move(result));
    });
}

// Text that is missing, too deeply nested, malformed or not an object reads as an empty object, so
// callers need no separate error path.
json SolvaneOnline::read_local(const std::string& path) const {
    const std::optional<std::string> text = files_.read(path, SMALL_FILE_LIMIT);
    if (!text || !json_depth_within(*text)) return json::object();
    json parsed = json::parse(*text, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

bool SolvaneOnline::write_local(const std::string& path, const json& object, Files::Access access) const {
    return replace_file(files_, path, object.dump(), access);
}

// Writes the members as they stand, so accept_session sets them first. `server` ties the refresh
// token to its backend: restore_session refuses it under another address.
bool SolvaneOnline::write_session() {
    const json saved = {{"server", base_url_},
                        {"owner", account_id_},
                        {"refresh", refresh_token_},
                        {"alias", display_alias_},
                        {"runner_id", crew_id_}};
    return write_local(local_path(SESSION_FILE), saved, Files::Access::SECRET);
}

// Checks the reply before changing anything; on false, the session in force is as it was. An empty
// `expected_owner` admits any valid account, while refresh_access passes the current one so that a
// renewal cannot switch accounts.
bool SolvaneOnline::accept_session(const json& body, const std::string& expected_owner) {
    const json* user = member_of(body, "user");
    const json* access = member_of(body, "access_token");
    const json* refresh = member_of(body, "refresh_token");
    if (!user || !user->is_object() || !access || !refresh || !usable_token(*access) || !usable_token(*refresh))
        return false;
    const std::string id = text_of(*user, "id");
    if (!valid_owner(id) || (!expected_owner.empty() && id != expected_owner)) return false;

    std::string alias;
    if (const json* metadata = member_of(*user, "user_metadata"); metadata && metadata->is_object())
        alias = TovrinDistribution::public_alias(text_of(*metadata, "alias"));
    // For the account already in force, the name held here wins over the reply's, so a renewal
    // does not replace it.
    if (id == account_id_ && !display_alias_.empty()) alias = display_alias_;

    const std::string email = text_of(*user, "email");
    const std::string domain = std::string("@") + CREW_EMAIL_DOMAIN;
    std::string runner;
    if (email.size() > domain.size() && email.compare(email.size() - domain.size(), domain.size(), domain) == 0) {
        runner = email.substr(0, email.size() - domain.size());
        std::transform(runner.begin(), runner.end(), runner.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!is_runner_id(runner)) runner.clear();
    }

    // A session that cannot be remembered is not taken: write first, then switch.
    const std::string previous_account = account_id_, previous_refresh = refresh_token_;
    const std::string previous_alias = display_alias_, previous_crew = crew_id_;
    account_id_ = id;
    refresh_token_ = refresh->get<std::string>();
    display_alias_ = alias;
    crew_id_ = runner;
    // write_session reads the members, hence the switch before the write; on failure all four go
    // back. access_token_ and expires_at_ change only after the write succeeds, so until then they
    // still belong to the previous session.
    if (!write_session()) {
        account_id_ = previous_account;
        refresh_token_ = previous_refresh;
        display_alias_ = previous_alias;
        crew_id_ = previous_crew;
        return false;
    }
    access_token_ = access->get<std::string>();
    double lifetime = DEFAULT_EXPIRES_IN;
    if (const json* expires = member_of(body, "expires_in"); expires && expires->is_number()) {
        const double given = expires->get<double>();
        if (std::isfinite(given)) lifetime = given;
    }
    // A given 7200 becomes 3600, and 10 becomes 60. With TOKEN_MARGIN at 45 seconds, the shortest
    // lifetime still leaves 15 seconds of use before refresh_access renews.
    expires_at_ = clock_.unix_seconds() + std::clamp(lifetime, MIN_EXPIRES_IN, MAX_EXPIRES_IN);
    return true;
}

// Reports through `done` whether an access token is at hand: at once when the current one has more
// than 45 seconds left or there is no refresh token, else when the request ends. False comes with
// a reason in status_, unless the account changed meanwhile.
void SolvaneOnline::refresh_access(std::function<void(bool)> done) {
    if (!access_token_.empty() && expires_at_ - TOKEN_MARGIN > clock_.unix_seconds()) {
        done(true);
        return;
    }
    if (refresh_token_.empty()) {
        status_ = online_texts::SIGN_IN_AGAIN;
        done(false);
        return;
    }
    const std::string account = account_id_;
    request("/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", refresh_token_}}, {},
            [this, account, done = std::move(done)](OnlineReply reply) {
                // The account may have changed while the reply was on its way.
                if (account != account_id_) return done(false);
                // A 200 that accept_session refuses falls through to the last branch: it is
                // reported as offline, and the refresh token stays for another try.
                if (reply.code == 200 && reply.data && accept_session(*reply.data, account_id_)) return done(true);
                if (reply.code == 400 || reply.code == 401 || reply.code == 403) {
                    // The object test must come first, since `value` throws on other types.
                    const bool lifetime_over = reply.data && reply.data->is_object() &&
                                               reply.data->value("error_code", json()) == "session_expired";
                    status_ = lifetime_over ? online_texts::SIGN_IN_MONTHLY : online_texts::SIGN_IN_AGAIN;
                    wipe(refresh_token_);
                    wipe(access_token_);
                    expires_at_ = 0;
                } else {
                    status_ = online_texts::OFFLINE;
                }
                done(false);
            });
}

void SolvaneOnline::stage(const Staged& state) {
    ready_for_online_ = state.configured;
    registration_enabled_ = state.registration_enabled;
    account_id_ = state.account_id;
    // Any non-empty text makes is_signed_in true, and without an account none is set.
    refresh_token_ = state.signed_in && !state.account_id.empty() ? "staged" : "";
    access_token_.clear();
    crew_id_ = state.runner_id;
    display_alias_ = state.alias;
    status_ = state.status;
    name_status_.clear();
    // sync_due compares the monotonic clock with this, so the largest value keeps a staged member
    // from coming due.
    next_sync_ = std::numeric_limits<std::int64_t>::max();
    board_ = json::object();
    // Lists and ranks take their stored form, so board_tab and confirmed_rank read them with the
    // same checks as fetched ones. A tab given no list stays absent, which reads as nothing and
    // not as an empty list.
    if (state.board.places) board_[tab_key(state.board.assisted)] = stored_places(*state.board.places);
    if (state.other_board) board_[tab_key(!state.board.assisted)] = stored_places(*state.other_board);
    board_assisted_ = state.board.assisted;
    board_loading_ = state.board.loading;
    board_live_ = state.board.live;
    confirmed_ranks_ = json::object();
    if (state.standard_rank) confirmed_ranks_[tab_key(false)] = stored_rank(*state.standard_rank, false);
    if (state.assisted_rank) confirmed_ranks_[tab_key(true)] = stored_rank(*state.assisted_rank, true);
}

}  // namespace solvane
