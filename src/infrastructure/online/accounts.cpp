// Signing up and in, the device's signup ticket, the public player name and sign-out.
#include "infrastructure/online/solvane_online.h"

#include "infrastructure/distribution.h"
#include "infrastructure/online/online_texts.h"
#include "infrastructure/online/password_rules.h"
#include "infrastructure/online/runner_id.h"

#include <algorithm>
#include <cctype>

namespace solvane {
namespace {

using json = nlohmann::json;
namespace texts = online_texts;

constexpr std::size_t MAX_EMAIL = 254;

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A saved ticket is reused only at exactly 32 hex digits, in either letter case; a shortened one
// gives way to a new one.
bool hex_ticket(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The body's "password" was copied into the request; clear this copy too.
void wipe_password(json& body) {
    if (body.contains("password") && body["password"].is_string()) wipe(body["password"].get_ref<std::string&>());
}

}  // namespace

// Returns the ticket saved for this server, or makes and saves a new one; empty means it could not
// be made or stored. Repeated signup attempts thus carry the same ticket until
// finish_authentication removes the file after a success.
std::string SolvaneOnline::signup_ticket() {
    const json saved = read_local(local_path(SIGNUP_FILE));
    if (saved.value("server", json()) == base_url_) {
        const json ticket = saved.value("ticket", json());
        if (ticket.is_string() && hex_ticket(ticket.get<std::string>())) return ticket.get<std::string>();
    }
    const std::string ticket = random_hex(random_, 16);
    if (ticket.empty()) return {};
    // Saved before it is handed out, so a signup is not sent with a ticket that the next attempt
    // could not find here.
    if (!write_local(local_path(SIGNUP_FILE), json{{"server", base_url_}, {"ticket", ticket}}, Files::Access::SECRET))
        return {};
    return ticket;
}

// Registers or signs in. Checks made here refuse without a request; otherwise the reply goes to
// finish_authentication. The password is this call's own copy, wiped on each way out, and done
// runs at once on a refusal or after the reply.
void SolvaneOnline::authenticate(const std::string& identifier, std::string password, bool adult_confirmed,
                                 bool registration, const std::string& chosen, std::function<void()> done) {
    // Holds done by reference, so it may be used only before done is moved into the request's
    // callback below.
    const auto over = [&done] {
        if (done) done();
    };
    if (busy_ || !configured() || (registration && !registration_enabled_)) {
        wipe(password);
        return over();
    }
    // A Runner ID is recognised in either letter case and turned into its email; other text goes
    // on as typed. Registration does not send this value.
    const std::string email = is_runner_id(upper(identifier)) ? crew_email(upper(identifier)) : identifier;
    const std::string requested = TovrinDistribution::chosen_name(chosen);

    // The first rule that fails picks the message. Password lengths differ by path: 9 characters
    // are refused for a new account, where the minimum is 10, but pass for signing in, where it is
    // 8.
    const char* refusal = nullptr;
    if (registration && !adult_confirmed) refusal = texts::ADULTS_ONLY;
    else if (registration && requested.empty()) refusal = texts::CHOOSE_NAME;
    else if (registration && code_points(password) < MIN_NEW_PASSWORD) refusal = texts::CHOOSE_PASSWORD;
    else if (registration && code_points(password) > MAX_PASSWORD) refusal = texts::SHORTER_PASSWORD;
    else if (!registration && (email.size() > MAX_EMAIL || email.find('@') == std::string::npos ||
                               code_points(password) < MIN_PASSWORD || code_points(password) > MAX_PASSWORD))
        refusal = texts::ENTER_DETAILS;
    if (refusal) {
        wipe(password);
        status_ = refusal;
        announce_changed();
        return over();
    }

    std::string path;
    json body;
    if (registration) {
        const std::string ticket = signup_ticket();
        if (ticket.empty()) {
            wipe(password);
            status_ = texts::SIGNUP_NOT_SAVED;
            announce_changed();
            return over();
        }
        path = "/crew/v1/join-named";
        body = {{"password", password}, {"adult_confirmed", adult_confirmed}, {"player_name", requested},
                {"ticket", ticket}};
    } else {
        path = "/auth/v1/token?grant_type=password";
        body = {{"email", email}, {"password", password}};
    }
    wipe(password);

    busy_ = true;
    status_ = texts::CONNECTING;
    announce_changed();
    // busy_ must drop before finish_authentication, because that calls sync, which returns at once
    // while busy_ is set.
    request(path, body, {}, [this, registration, done = std::move(done)](OnlineReply reply) {
        busy_ = false;
        finish_authentication(registration, reply);
        announce_changed();
        if (done) done();
    });
    wipe_password(body);
}

// Success needs both a 200 or 201 and a session that accept_session takes; a 200 without one falls
// through to the failure messages.
void SolvaneOnline::finish_authentication(bool registration, const OnlineReply& reply) {
    const int code = reply.code;
    if ((code == 200 || code == 201) && reply.data && accept_session(*reply.data)) {
        status_ = registration ? texts::REGISTERED : texts::SIGNED_IN;
        if (registration) files_.remove(local_path(SIGNUP_FILE));
        // The callback comes before sync, which does nothing without an attached ledger, so a
        // ledger attached in the callback is there in time.
        if (signed_in_) signed_in_(account_id_);
        sync();
        return;
    }
    const json body = reply.data.value_or(json());
    const bool created = registration && body.is_object() && body.value("code", json()) == "created_sign_in" &&
                         body.value("runner_id", json()).is_string() &&
                         is_runner_id(body.value("runner_id", json()).get<std::string>());
    // Order matters: weak_password has to be tested before the general 400, and created is reached
    // only when no status code above it matched.
    if (registration && code == 409) status_ = texts::SAME_PASSWORD;
    else if (registration && code == 400 && body.is_object() && body.value("error", json()) == "weak_password")
        status_ = texts::WEAK_PASSWORD;
    else if (registration && code == 400) status_ = texts::CHECK_SIGNUP;
    else if (registration && (code == 404 || code == 405)) status_ = texts::NO_NAMED_SIGNUP;
    else if (code == 429) status_ = texts::BUSY_SERVER;
    else if (created) {
        status_ = texts::CREATED_SIGN_IN;
        status_.replace(status_.find("%s"), 2, body["runner_id"].get<std::string>());
    } else if (code == 0) status_ = texts::NO_CONNECTION;
    else status_ = texts::COULD_NOT_CONTINUE;
}

// Two requests run under one busy_: a refreshed access token, then the name itself. The account is
// noted at the start and compared after each, so a late reply cannot name another account.
void SolvaneOnline::save_player_name(const std::string& typed, std::function<void()> done) {
    const auto over = [done] {
        if (done) done();
    };
    if (account_id_.empty() || refresh_token_.empty() || busy_) return over();
    const std::string name = TovrinDistribution::chosen_name(typed);
    if (name.empty()) {
        name_status_ = texts::NAME_RULE;
        announce_changed();
        return over();
    }
    busy_ = true;
    const std::string account = account_id_;
    refresh_access([this, name, account, over](bool ready) {
        if (!ready || account != account_id_) {
            name_status_ = status_;
            busy_ = false;
            announce_changed();
            return over();
        }
        request("/rest/v1/rpc/sv_set_player_name", json{{"p_name", name}}, access_token_,
                [this, name, account, over](OnlineReply reply) {
                    busy_ = false;
                    if (account != account_id_) return over();
                    // Saved means the server sent back exactly the name it was given; a 200 with
                    // other text counts as not saved.
                    if (reply.code == 200 && reply.data && reply.data->is_string() && *reply.data == name) {
                        remember_name(name);
                        name_status_ = texts::NAME_SAVED;
                        refresh_board();
                    } else if (reply.code == 404 || reply.code == 405) {
                        name_status_ = texts::NO_NAME_EDITING;
                    } else if (reply.code == 0 || reply.code >= 500) {
                        name_status_ = texts::NAME_UNREACHABLE;
                    } else {
                        name_status_ = texts::NAME_NOT_SAVED;
                    }
                    announce_changed();
                    over();
                });
    });
}

// The name takes effect in memory even when the session file cannot be written; that failure only
// warns.
void SolvaneOnline::remember_name(const std::string& name) {
    display_alias_ = name;
    if (!write_session() && warn_) warn_(texts::NAME_NOT_CACHED);
}

// Signs out on the device first, then asks the server to end the session, without waiting for its
// answer.
void SolvaneOnline::sign_out() {
    if (busy_ || account_id_.empty()) return;
    const std::string session = local_path(SESSION_FILE);
    // Removing the file comes first: if it fails, the player stays signed in, rather than seeming
    // signed out with a stored session left behind.
    if (files_.exists(session) && !files_.remove(session)) {
        status_ = texts::NOT_REMOVED;
        announce_changed();
        return;
    }
    // Copied, and the expiry tested, before the members are cleared, since the logout request
    // below still needs them.
    std::string kept_access = access_token_, kept_refresh = refresh_token_;
    const bool access_usable = !access_token_.empty() && expires_at_ > clock_.unix_seconds();
    account_id_.clear();
    confirmed_ranks_ = json::object();
    name_status_.clear();
    crew_id_.clear();
    display_alias_.clear();
    wipe(access_token_);
    wipe(refresh_token_);
    expires_at_ = 0;
    status_ = texts::GUEST_MODE;
    if (signed_in_) signed_in_("");
    announce_changed();

    const auto log_out = [this](const std::string& token) {
        request("/auth/v1/logout?scope=local", json::object(), token, [](OnlineReply) {});
    };
    if (access_usable) {
        log_out(kept_access);
    } else if (!kept_refresh.empty()) {
        // A restored session holds no access token: get one, best effort, so the logout
        // really ends the session on the server rather than leaving it open.
        request("/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", kept_refresh}}, {},
                [log_out](OnlineReply reply) {
                    if (reply.code != 200 || !reply.data || !reply.data->is_object()) return;
                    const json token = reply.data->value("access_token", json());
                    // An empty token or one with a line break is dropped, and no logout is sent.
                    if (token.is_string() && !token.get<std::string>().empty() &&
                        token.get<std::string>().find_first_of("\r\n") == std::string::npos)
                        log_out(token.get<std::string>());
                });
    }
    wipe(kept_access);
    wipe(kept_refresh);
}

// sync recognises this text by its opening words and leaves it showing.
void SolvaneOnline::runner_id_copied() {
    status_ = texts::RUNNER_ID_COPIED;
    announce_changed();
}

// Sets the text without an announcement of its own, unlike runner_id_copied.
void SolvaneOnline::name_waits_for_sync() { name_status_ = texts::NAME_WAITS_FOR_SYNC; }

void SolvaneOnline::clear_status() { status_.clear(); }

}  // namespace solvane
