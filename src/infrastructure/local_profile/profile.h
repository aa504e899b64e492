// One player's progress as one JSON document in one file. Nothing read from disk is trusted:
// every read validates the whole document. Every change lands whole or not at all, through a
// written, synced and re-read candidate and a backup of the previous good version, and the
// changes a retry could repeat (a rewind charge, a settlement) carry receipts so they count once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/session_profile.h"
#include "infrastructure/local_profile/preferences.h"
#include "domain/runner.h"

namespace solvane {

class Clock;
class Files;
class SecureRandom;

class TovrinProfile final : public SessionProfile {
public:
    using Document = nlohmann::ordered_json;

    static constexpr int VERSION = 1;
    static constexpr std::size_t MAX_BYTES = 2'000'000;
    static constexpr std::int64_t COUNTER_LIMIT = 1'000'000'000;
    static constexpr std::int64_t QUIZ_DAY_LIMIT = 3'000'000;
    static constexpr std::size_t HISTORY_LIMIT = 50;
    static constexpr std::size_t RECEIPT_LIMIT = 256;
    static constexpr std::int64_t PENDING_DURATION_LIMIT_MS = 3'600'000;  // longer runs are not ranked
    static constexpr int FRESH_STOPWATCHES = 10;

    static const std::array<std::pair<std::string_view, bool>, 4> PREFS;
    static const std::array<std::pair<std::string_view, double>, 3> AUDIO_LEVELS;
    static const std::array<std::string_view, 2> STARTERS;

    static constexpr std::string_view GUEST_FILE = "tovrin_run.json";
    static constexpr std::string_view MEMBER_PREFIX = "member-";
    static constexpr std::string_view CHOICE_MISSION = "choose_your_own_drink";
    static constexpr std::int64_t CHOICE_WATER = 15;
    // The first-meeting cards a player has seen, kept under this key (absent until the first).
    static constexpr std::string_view LESSONS_SEEN = "lessons_seen";
    static constexpr std::size_t LESSON_LIMIT = 64;

    static constexpr std::string_view RECOVERED = "Your previous local save was recovered.";
    static constexpr std::string_view UNREADABLE = "This save could not be read. A fresh local profile is ready.";
    static constexpr std::string_view UNAVAILABLE = "Local storage is unavailable. Progress may not be saved.";

    static std::string guest_path(const std::string& folder);
    // Nothing unless the id is an account id (36 characters: 32 hexadecimal digits and hyphens),
    // so an id from outside can never name a file elsewhere.
    static std::optional<std::string> member_path(const std::string& folder, const std::string& account_id);

    // Reads nothing; call load_local next.
    TovrinProfile(Files& files, SecureRandom& random, const Clock& clock, std::string path);

    const std::string& path() const { return path_; }
    const std::string& warning() const { return warning_; }
    // Saves that outlive nothing (no folder could be made): said on the home screen for good,
    // since every save seems to succeed.
    void keep_in_memory_only();
    bool is_member() const;

    // The store.
    Document defaults();
    void load_local();
    std::optional<Document> read_valid(const std::string& at);
    // The validated and repaired document of a file's text, or nothing if it breaks any rule.
    static std::optional<Document> parse_valid(std::string_view text);

    // What the run session and the screens read.
    std::string selected_hero() const override;
    bool owns(std::string_view hero) const override;
    bool has_gear(std::string_view item) const;
    bool completed_mission(std::string_view mission) const;
    // A true/false preference of "prefs"; false when it is unset or not a true/false value.
    bool preference_on(std::string_view key) const;
    Preferences preferences() const;
    std::int64_t water() const { return counter("water"); }
    std::int64_t stopwatches() const override { return counter("stopwatches"); }
    std::int64_t counter(std::string_view key) const;
    std::size_t run_count() const;  // the records of the run history

    // The ledger: true when the change is on disk or already was; false leaves everything as it was.
    bool select_hero(const std::string& hero);
    bool update_preferences(const Preferences& prefs);
    // At the catalogue's water price, never one a caller names.
    bool buy(const std::string& item, bool hero);
    bool spend_rewind(const std::string& run_id) override;
    std::int64_t ranked_best(bool assisted) const override;
    static std::string_view best_field(bool assisted, int rules);
    std::string_view run_status(const std::string& run_id) const;
    // A finished run of the guest, carried to the account the guest then signs up or in with; only
    // the store reads what it holds.
    class CarriedRun {
    public:
        bool empty() const { return record_.empty(); }

    private:
        friend class TovrinProfile;
        Document record_ = Document::object();
    };
    CarriedRun carry_run(const std::string& run_id) const;  // empty when there is none
    // Into a member's history as a pending run; false on a guest profile or a record that does not hold up.
    bool queue_carried_run(const CarriedRun& run) { return queue_guest_run(run.record_); }
    bool settle(const std::string& run_id, std::size_t bottles, std::int64_t score, bool assisted,
                std::int64_t duration_ms = 0, std::int64_t seed = 0, int rules = TovrinRunner::RULES,
                const std::string& inputs = "") override;
    bool acknowledge(const std::string& run_id);
    bool settle_practice(const std::string& run_id, std::int64_t water) override;
    void merge_bests(const Document& entries, int rules);
    std::int64_t quiz_day() const;
    std::vector<int> quiz_answers(std::int64_t day) const;
    bool answer_quiz(std::int64_t day, int index, int choice);
    bool finish_choice();
    bool lesson_seen(std::string_view lesson) const;
    bool mark_lesson_seen(std::string_view lesson);
    // Every first-meeting card shows once more.
    bool forget_lessons();
    static void add_receipt(Document& candidate, const std::string& receipt);

    // Progress that play would take long to reach, for the gallery's scenes: written through the
    // store as any change is. What is left unset stays as it is.
    struct Staged {
        std::optional<std::int64_t> water, stopwatches;
        std::optional<std::int64_t> league_best;  // the standard ranked best
        std::optional<std::string> hero;          // owned and selected
    };
    bool stage(const Staged& progress);

private:
    // The run history's own view reads and rewrites the document's "runs"; the tests' seam
    // (tests/support/profile_document_seam.h) reads what was stored and stages saves no play makes.
    friend class ProfileRunLedger;
    friend struct ProfileDocumentSeam;
    const Document& data() const { return data_; }
    bool replace(const Document& candidate);
    Document completed_run(const std::string& run_id) const;  // an empty object when there is none
    bool queue_guest_run(const Document& record);

    static std::optional<Document> validate(Document document);
    // Copies the document in force, lets `edit` change the copy (false refuses) and replaces.
    template <class Edit>
    bool change(Edit&& edit);
    bool has_receipt(const std::string& receipt) const;
    // Whether the text list under that key holds the id.
    bool listed(const char* list, std::string_view id) const;
    bool set_aside(const std::string& unreadable);

    Files& files_;
    SecureRandom& random_;
    const Clock& clock_;
    std::string path_;
    Document data_;
    std::string warning_;
    bool in_memory_only_ = false;
    // The backup was read or written valid by this store, so a save need not read it again.
    bool backup_valid_ = false;
};

}  // namespace solvane
