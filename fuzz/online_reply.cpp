// Any bytes as every reply of the backend: the first byte picks the status, the rest is the
// body. Signing in, syncing and fetching the board on it never crash or throw, never take a
// session for a malformed account, and never leave a number out of range in the ranks.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "infrastructure/online/server_numbers.h"
#include "infrastructure/online/solvane_online.h"

namespace {

using namespace solvane;
using nlohmann::json;

// A disk held in a map and made anew for each input, so nothing one input saves can reach the
// next. Folders are not modelled: listing one gives nothing, and syncing one succeeds.
struct MemoryFiles final : Files {
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::string& path, std::size_t max_bytes) override {
        const auto found = files.find(path);
        // A file over the reader's limit gives the same empty answer as a missing one.
        if (found == files.end() || found->second.size() > max_bytes) return std::nullopt;
        return found->second;
    }
    bool write(const std::string& path, std::string_view contents, Access) override {
        files[path] = std::string(contents);
        return true;
    }
    bool rename(const std::string& from, const std::string& to) override {
        const auto found = files.find(from);
        if (found == files.end()) return false;
        files[to] = found->second;
        files.erase(from);
        return true;
    }
    bool remove(const std::string& path) override { return files.erase(path) > 0; }
    bool exists(const std::string& path) override { return files.count(path) > 0; }
    std::vector<std::string> list(const std::string&) override { return {}; }
    bool sync_folder(const std::string&) override { return true; }
};

// Answers every call at once with the same status and body.
struct EchoHttp final : Http {
    int status = 200;
    std::string body;
    int calls = 0;
    void send(HttpRequest, HttpDone done) override {
        // The callback runs before send returns, so a request made from inside a reply nests in
        // it. From the 65th call on the reply is a default one, which no longer carries the
        // input's status and body.
        if (++calls > 64) return done(HttpReply{});
        done(HttpReply{status, "application/json", body});
    }
};

// Time stands still, so an input that aborts does so again when replayed, and no expiry passes by
// itself during a run.
struct StillClock final : Clock {
    double unix_seconds() const override { return 1.8e9; }
    std::int64_t monotonic_ms() const override { return 1000; }
};

struct ZeroRandom final : SecureRandom {
    bool fill(std::uint8_t* out, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) out[i] = 0;
        return true;
    }
};

// Two pending runs of different shape: an unassisted one without rules or seed, and an assisted
// one with both. Acknowledging or rejecting reports success but leaves the history alone, so each
// sync finds the same runs pending.
struct Ledger final : RunLedger {
    json history = json::parse(R"([{"id":"a","score":5,"water":1,"assisted":false,"duration_ms":9000,"pending":true},
                                   {"id":"b","score":7,"water":1,"assisted":true,"duration_ms":9000,"pending":true,
                                    "rules":3,"seed":4}])");
    json runs() const override { return history; }
    bool acknowledge(const std::string&) override { return true; }
    bool reject(const std::string&) override { return true; }
    bool cap_pending(std::size_t) override { return true; }
    void merge_bests(const json& entries, int) override {
        // The object test comes first because looking up a string key is only valid on an object.
        for (const json& e : entries)
            if (!e.is_object() || !e["assisted"].is_boolean() || !e["score"].is_number()) std::abort();
    }
};

void check_ranks(const json& ranks) {
    for (const auto& [flag, entry] : ranks.items()) {
        const auto position = whole_in_range(entry["position"], 1, POSITION_LIMIT);
        const auto score = whole_in_range(entry["score"], 0, SCORE_LIMIT);
        if ((flag != "true" && flag != "false") || !position || !score) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Without this, picking the status would read a byte that is not there.
    if (size == 0) return 0;
    static const int STATUSES[] = {0, 200, 201, 400, 401, 403, 404, 409, 429, 500};
    EchoHttp http;
    // The byte wraps round the ten entries: 7 picks 409, and so does 17. A one-byte input leaves
    // an empty body.
    http.status = STATUSES[bytes[0] % 10];
    http.body.assign(reinterpret_cast<const char*>(bytes + 1), size - 1);
    MemoryFiles files;
    StillClock clock;
    ZeroRandom random;
    Ledger ledger;
    ProjectSettings settings;
    settings.set("online/base_url", "https://api.solvane.test");
    settings.set("online/publishable_key", "sv_publishable_fuzzing0123456789");
    settings.set("online/registration_enabled", "true");

    // Declared after everything it is given, so it is destroyed first and the ledger pointer stays
    // valid for its whole life.
    SolvaneOnline online(settings, http, files, clock, random, "/data");
    online.attach_ledger(&ledger);
    online.authenticate("", "password123", true, true, "Ravu");
    if (!online.account_id.empty() && !SolvaneOnline::valid_owner(online.account_id)) std::abort();
    online.authenticate("a@b.org", "password123", false, false, "");
    // Zero lies long before the still clock's 1.8e9, so the sync starts with an expiry that has
    // passed.
    online.expires_at = 0;
    online.sync();
    check_ranks(online.confirmed_ranks);
    online.refresh_board();
    showable_rows(online.board.value("false", json()));
    online.save_player_name("Kito");
    online.sign_out();
    return 0;
}
