// Loading and crash-safe replacement. At every moment a valid copy of the current or the
// previous document is on disk, and a file we cannot read is moved aside, never written over:
// it may be a newer game's save or one a person can still repair.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "infrastructure/local_profile/profile.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"

namespace solvane {
namespace {

// Unreadable saves set aside within one second; past this many the folder is not behaving.
constexpr int MAX_ASIDE_NAMES = 100;

}  // namespace

std::string TovrinProfile::guest_path(const std::string& folder) { return folder + "/" + std::string(GUEST_FILE); }

// Accepts 36 characters made of 32 hexadecimal digits and 4 hyphens, since 32 + 4 = 36 leaves room
// for nothing else. An id with a slash or a dot is therefore refused before it can become part of
// a path.
std::optional<std::string> TovrinProfile::member_path(const std::string& folder, const std::string& account_id) {
    const auto digits = std::count_if(account_id.begin(), account_id.end(),
                                      [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    const auto hyphens = std::count(account_id.begin(), account_id.end(), '-');
    if (account_id.size() != 36 || digits != 32 || digits + hyphens != 36) return std::nullopt;
    return folder + "/" + std::string(MEMBER_PREFIX) + account_id + ".json";
}

TovrinProfile::TovrinProfile(Files& files, SecureRandom& random, const Clock& clock, std::string path)
    : files_(files), random_(random), clock_(clock), path_(std::move(path)) {}

// The file name alone decides the kind of profile: the text after the last slash, or the whole
// path without one, must begin with MEMBER_PREFIX. settle and queue_guest_run depend on this
// answer.
bool TovrinProfile::is_member() const {
    const std::size_t slash = path_.rfind('/');
    const std::string_view name = std::string_view(path_).substr(slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, MEMBER_PREFIX.size()) == MEMBER_PREFIX;
}

// Builds a fresh document in memory and writes nothing. Each call draws a new profile_id.
TovrinProfile::Document TovrinProfile::defaults() {
    Document prefs = Document::object();
    for (const auto& [key, value] : PREFS) prefs[std::string(key)] = value;
    for (const auto& [key, value] : AUDIO_LEVELS) prefs[std::string(key)] = value;
    prefs["reduced_audio"] = false;

    Document fresh = Document::object();
    fresh["version"] = VERSION;
    fresh["profile_id"] = random_hex(random_, 12);
    fresh["water"] = 0;
    fresh["stopwatches"] = FRESH_STOPWATCHES;
    fresh["best"] = 0;
    fresh["assisted_best"] = 0;
    fresh["selected"] = std::string(STARTERS[0]);
    fresh["owned"] = Document::array({std::string(STARTERS[0]), std::string(STARTERS[1])});
    fresh["gear"] = Document::array();
    fresh["missions"] = Document::array();
    fresh["receipts"] = Document::array();
    fresh["prefs"] = prefs;
    fresh["runs"] = Document::array();
    // The six bests are the fields best_field can name.
    for (const char* key : {"league_best", "league_assisted_best", "power_best", "power_assisted_best", "unified_best",
                            "unified_assisted_best", "quiz_day"}) {
        fresh[key] = 0;
    }
    fresh["quiz_answers"] = Document::array();
    return fresh;
}

// Tries the main file, then the backup, then falls back to defaults. The warning tells which way
// it went and stays empty when the main file was read or a new profile was saved.
void TovrinProfile::load_local() {
    warning_.clear();
    if (std::optional<Document> main = read_valid(path_)) {
        data_ = std::move(*main);
        return;
    }
    const std::string backup = path_ + ".bak";
    if (std::optional<Document> previous = read_valid(backup)) {
        data_ = std::move(*previous);
        // Tells replace that the backup need not be checked again. The unreadable main file stays
        // where it is until the next replace sets it aside, and the backup is left in place then.
        backup_valid_ = true;
        warning_ = RECOVERED;
        return;
    }
    data_ = defaults();
    // A file exists but neither copy can be read, so the defaults stay in memory for now. Nothing
    // is moved until the first change calls replace.
    if (files_.exists(path_) || files_.exists(backup)) {
        warning_ = UNREADABLE;
        return;
    }
    // With no files at all this is a first start, and saving at once keeps the new profile_id for
    // the next one.
    if (!replace(data_)) warning_ = UNAVAILABLE;
}

// A missing file, a failed read and invalid content all give nothing, so callers that must tell
// them apart also ask exists.
std::optional<TovrinProfile::Document> TovrinProfile::read_valid(const std::string& at) {
    const std::optional<std::string> text = files_.read(at, MAX_BYTES);
    if (!text) return std::nullopt;
    return parse_valid(*text);
}

// Writes the candidate beside the main file, reads it back, moves the main file to the backup and
// then the new file into its place. A false return leaves data_ as it was.
bool TovrinProfile::replace(const Document& candidate) {
    std::string text;
    try {
        text = candidate.dump();
    } catch (const std::exception&) {
        return false;  // a text that is not UTF-8 cannot be written as JSON
    }
    const std::string next = path_ + ".next";
    const std::string backup = path_ + ".bak";
    if (!files_.write(next, text, Files::Access::ORDINARY)) return false;
    // What counts is what a later start will read, so the written bytes are validated, not the candidate.
    std::optional<Document> written = read_valid(next);
    if (!written) return false;

    // Only a main file that reads as valid may become the backup; an unreadable one is set aside
    // below, so it cannot push out a good backup.
    if (read_valid(path_)) {
        // The rename below would overwrite the backup, so an unreadable one is moved away first.
        // Once backup_valid_ is set, this check is skipped on later saves.
        if (!backup_valid_ && files_.exists(backup) && !read_valid(backup) && !set_aside(backup)) return false;
        if (!files_.rename(path_, backup)) return false;
        backup_valid_ = true;
    } else if (files_.exists(path_) && !set_aside(path_)) {
        return false;
    }
    // If the program stops just before this, no main file may be left, and load_local then
    // recovers the previous document from the backup.
    if (!files_.rename(next, path_)) return false;
    // The new name is already what any reader sees; a failed folder sync only weakens it against
    // a power loss, so the change stands in memory as it stands in the folder.
    files_.sync_folder(folder_of(path_));
    // Memory takes the document read back from disk, so it matches what the next start will load.
    data_ = std::move(*written);
    warning_ = in_memory_only_ ? std::string(UNAVAILABLE) : std::string();
    return true;
}

// An earlier warning is kept, as it says more. The flag does not stop replace from writing; it
// makes replace put the UNAVAILABLE warning back after each success, where it would otherwise
// clear it.
void TovrinProfile::keep_in_memory_only() {
    in_memory_only_ = true;
    if (warning_.empty()) warning_ = UNAVAILABLE;
}

// Renames the file, contents unchanged. At second 1700000000 the name ends in
// .unreadable-1700000000, then the same with -2, and so on up to -100, after which it gives up and
// the caller's replace fails.
bool TovrinProfile::set_aside(const std::string& unreadable) {
    const auto now = static_cast<std::int64_t>(std::floor(clock_.unix_seconds()));
    const std::string stem = unreadable + ".unreadable-" + std::to_string(now);
    std::string aside = stem;
    for (int n = 2; files_.exists(aside); ++n) {
        if (n > MAX_ASIDE_NAMES) return false;
        aside = stem + "-" + std::to_string(n);
    }
    return files_.rename(unreadable, aside);
}

// The counterpart of count_of for the document in force, with the same rule that a missing or
// non-integer value is 0.
std::int64_t TovrinProfile::counter(std::string_view key) const {
    const auto it = data_.find(key);
    return it != data_.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

std::size_t TovrinProfile::run_count() const {
    const auto it = data_.find("runs");
    return it != data_.end() && it->is_array() ? it->size() : 0;
}

std::string TovrinProfile::selected_hero() const {
    const auto it = data_.find("selected");
    return it != data_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Preferences TovrinProfile::preferences() const {
    const auto prefs = data_.find("prefs");
    return prefs == data_.end() ? Preferences() : Preferences(*prefs);
}

// A missing key and a value that is not a boolean both read as off.
bool TovrinProfile::preference_on(std::string_view key) const {
    const auto prefs = data_.find("prefs");
    if (prefs == data_.end() || !prefs->is_object()) return false;
    const auto value = prefs->find(key);
    return value != prefs->end() && value->is_boolean() && value->get<bool>();
}

bool TovrinProfile::has_gear(std::string_view item) const { return listed("gear", item); }

bool TovrinProfile::completed_mission(std::string_view mission) const { return listed("missions", mission); }

bool TovrinProfile::owns(std::string_view hero) const { return listed("owned", hero); }

// Exact match against the document in force; a missing or malformed list holds nothing.
bool TovrinProfile::listed(const char* list, std::string_view id) const {
    const auto it = data_.find(list);
    if (it == data_.end() || !it->is_array()) return false;
    for (const Document& entry : *it) {
        if (entry.is_string() && entry.get_ref<const std::string&>() == id) return true;
    }
    return false;
}

}  // namespace solvane
