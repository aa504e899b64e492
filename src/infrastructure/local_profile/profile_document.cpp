// The save document's shape: what a fresh one holds and the rules that every document read
// from disk must pass. A fault in a field the game depends on rejects the whole document;
// a few harmless fields (volumes, the quiz of the day) are repaired instead.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "application/run_inputs.h"
#include "content/daily_quiz.h"
#include "content/gear.h"
#include "content/heroes.h"
#include "infrastructure/local_profile/profile.h"

namespace solvane {
namespace {

using Document = TovrinProfile::Document;

// Deeper nesting or larger objects are no save of ours (its largest object has 21 keys);
// refusing them keeps reading a hostile 2 MB file fast.
constexpr int MAX_DEPTH = 64;
constexpr std::size_t MAX_KEYS = 256;
constexpr std::size_t MAX_TEXT_CHARACTERS = 64;
constexpr std::size_t QUIZ_TOPICS = TovrinDailyQuiz::TOPICS.size();

// A whole number in [low, high], checked before any conversion so 1e300 or -1 cannot overflow.
std::optional<std::int64_t> whole_in(const Document& value, std::int64_t low, std::int64_t high) {
    if (value.is_number_unsigned()) {
        const std::uint64_t n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(high)) return std::nullopt;
        const auto signed_n = static_cast<std::int64_t>(n);
        return signed_n >= low ? std::optional<std::int64_t>(signed_n) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const std::int64_t n = value.get<std::int64_t>();
        return n >= low && n <= high ? std::optional<std::int64_t>(n) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d < static_cast<double>(low) || d > static_cast<double>(high) || std::floor(d) != d) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// Run records keep their numbers as read, so only the shape is checked.
bool is_whole_non_negative(const Document& value) {
    if (value.is_number_integer()) return value.is_number_unsigned() || value.get<std::int64_t>() >= 0;
    if (value.is_number_float()) {
        const double d = value.get<double>();
        return std::isfinite(d) && d >= 0.0 && std::floor(d) == d;
    }
    return false;
}

std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool follows_list_rule(const Document* value, std::size_t max_entries) {
    if (!value || !value->is_array() || value->size() > max_entries) return false;
    return std::all_of(value->begin(), value->end(), [](const Document& entry) {
        if (!entry.is_string()) return false;
        const std::string& text = entry.get_ref<const std::string&>();
        return !text.empty() && characters(text) <= MAX_TEXT_CHARACTERS;
    });
}

bool is_hero(const Document& entry) {
    return entry.is_string() && TovrinHeroes::find(entry.get_ref<const std::string&>());
}

bool is_gear(const Document& entry) {
    return entry.is_string() && TovrinGear::find(entry.get_ref<const std::string&>());
}

bool holds_text(const Document& list, std::string_view text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Document& entry) { return entry.is_string() && entry.get_ref<const std::string&>() == text; });
}

const Document* member(const Document& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool is_profile_id(const Document* value) {
    if (!value || !value->is_string()) return false;
    const std::string& id = value->get_ref<const std::string&>();
    return id.size() == 24 && std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool is_valid_run(const Document& run) {
    if (!run.is_object()) return false;
    const Document* id = member(run, "id");
    if (!id || !id->is_string()) return false;
    for (const char* key : {"score", "water", "duration_ms"}) {
        const Document* value = member(run, key);
        if (!value || !is_whole_non_negative(*value)) return false;
    }
    for (const char* key : {"assisted", "pending"}) {
        const Document* value = member(run, key);
        if (!value || !value->is_boolean()) return false;
    }
    return true;
}

// Validates and repairs "prefs" in place.
bool read_prefs(Document& prefs) {
    if (!prefs.is_object()) return false;
    for (const auto& [key, fallback] : TovrinProfile::PREFS) {
        (void)fallback;
        const Document* value = member(prefs, std::string(key).c_str());
        if (!value || !value->is_boolean()) return false;
    }
    for (const auto& [key, fallback] : TovrinProfile::AUDIO_LEVELS) {
        Document& value = prefs[std::string(key)];
        double level = fallback;
        if (value.is_number() && std::isfinite(value.get<double>())) level = value.get<double>();
        value = std::clamp(level, 0.0, 1.0);
    }
    Document& reduced = prefs["reduced_audio"];
    if (!reduced.is_boolean()) reduced = false;
    return true;
}

// Repairs "quiz_day" and "quiz_answers" in place; they never reject a document.
void read_quiz(Document& document) {
    const Document* day = member(document, "quiz_day");
    const Document* answers = member(document, "quiz_answers");
    const std::optional<std::int64_t> day_number = day ? whole_in(*day, 0, TovrinProfile::QUIZ_DAY_LIMIT) : 0;
    std::vector<int> kept;
    bool answers_ok = day_number.has_value() && (!answers || (answers->is_array() && answers->size() <= QUIZ_TOPICS));
    if (answers_ok && answers) {
        for (const Document& answer : *answers) {
            const std::optional<std::int64_t> choice = whole_in(answer, 0, 2);
            if (!choice) {
                answers_ok = false;
                break;
            }
            kept.push_back(static_cast<int>(*choice));
        }
    }
    // Adding a key can move every value of the object, so nothing read above is used after this.
    document["quiz_day"] = day_number.value_or(0);
    document["quiz_answers"] = answers_ok ? Document(kept) : Document::array();
}

// Repairs the first-meeting cards seen: anything but a list of ids makes them all show again.
void read_lessons(Document& document) {
    const Document* seen = member(document, std::string(TovrinProfile::LESSONS_SEEN).c_str());
    if (seen && !follows_list_rule(seen, TovrinProfile::LESSON_LIMIT)) document.erase(std::string(TovrinProfile::LESSONS_SEEN));
}

// Builds the document (through the library's own builder) and stops at the first fault: JSON
// syntax, nesting deeper than MAX_DEPTH, an object with a repeated key (JSON leaves its meaning
// open, so a save with one is damaged, not ours) or with more than MAX_KEYS keys. The key limit
// matters: the ordered document inserts a key in time proportional to its object's size.
class CheckedBuilder {
public:
    using Binary = Document::binary_t;

    explicit CheckedBuilder(Document& result) : build_(result, /*allow_exceptions=*/false) {}

    bool null() { return build_.null(); }
    bool boolean(bool value) { return build_.boolean(value); }
    bool number_integer(std::int64_t value) { return build_.number_integer(value); }
    bool number_unsigned(std::uint64_t value) { return build_.number_unsigned(value); }
    bool number_float(double value, const std::string& text) { return build_.number_float(value, text); }
    bool string(std::string& value) { return build_.string(value); }
    bool binary(Binary& value) { return build_.binary(value); }
    bool start_object(std::size_t size) {
        object_starts_.push_back(keys_.size());
        return enter() && build_.start_object(size);
    }
    bool key(std::string& key) {
        const auto open = keys_.begin() + static_cast<std::ptrdiff_t>(object_starts_.back());
        if (keys_.end() - open >= static_cast<std::ptrdiff_t>(MAX_KEYS) || std::find(open, keys_.end(), key) != keys_.end()) {
            return false;
        }
        keys_.push_back(key);
        return build_.key(key);
    }
    bool end_object() {
        keys_.resize(object_starts_.back());
        object_starts_.pop_back();
        --depth_;
        return build_.end_object();
    }
    bool start_array(std::size_t size) { return enter() && build_.start_array(size); }
    bool end_array() {
        --depth_;
        return build_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool enter() { return ++depth_ <= MAX_DEPTH; }

    nlohmann::detail::json_sax_dom_parser<Document> build_;
    int depth_ = 0;
    std::vector<std::string> keys_;  // the keys of every open object, innermost last
    std::vector<std::size_t> object_starts_;
};

}  // namespace

const std::array<std::pair<std::string_view, bool>, 4> TovrinProfile::PREFS = {{
    {"sound", true}, {"haptics", true}, {"steady_camera", false}, {"strong_cues", false},
}};
const std::array<std::pair<std::string_view, double>, 3> TovrinProfile::AUDIO_LEVELS = {{
    {"music_volume", 0.55}, {"gameplay_volume", 0.8}, {"ui_volume", 0.65},
}};
const std::array<std::string_view, 2> TovrinProfile::STARTERS = {"ravu", "kito_lan"};

std::optional<TovrinProfile::Document> TovrinProfile::parse_valid(std::string_view text) {
    if (text.size() > MAX_BYTES) return std::nullopt;
    try {
        Document document;
        CheckedBuilder builder(document);
        if (!Document::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return validate(std::move(document));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<TovrinProfile::Document> TovrinProfile::validate(Document document) {
    if (!document.is_object()) return std::nullopt;
    const Document* version = member(document, "version");
    if (!version || !whole_in(*version, VERSION, VERSION)) return std::nullopt;
    if (!is_profile_id(member(document, "profile_id"))) return std::nullopt;

    for (const char* key : {"water", "stopwatches", "best", "assisted_best"}) {
        const Document* value = member(document, key);
        const std::optional<std::int64_t> count = value ? whole_in(*value, 0, COUNTER_LIMIT) : std::nullopt;
        if (!count) return std::nullopt;
        document[key] = *count;
    }
    for (const char* key : {"league_best", "league_assisted_best", "power_best", "power_assisted_best", "unified_best",
                            "unified_assisted_best"}) {
        const Document* value = member(document, key);
        const std::optional<std::int64_t> count = value ? whole_in(*value, 0, COUNTER_LIMIT) : std::optional<std::int64_t>(0);
        if (!count) return std::nullopt;
        document[key] = *count;
    }

    const Document* owned = member(document, "owned");
    if (!follows_list_rule(owned, 16)) return std::nullopt;
    if (!std::all_of(owned->begin(), owned->end(), is_hero)) return std::nullopt;
    for (std::string_view starter : STARTERS) {
        if (!holds_text(*owned, starter)) return std::nullopt;
    }
    const Document* selected = member(document, "selected");
    if (!selected || !selected->is_string() || !holds_text(*owned, selected->get_ref<const std::string&>())) return std::nullopt;
    const Document* gear = member(document, "gear");
    if (!follows_list_rule(gear, 16)) return std::nullopt;
    if (!std::all_of(gear->begin(), gear->end(), is_gear)) return std::nullopt;
    if (!follows_list_rule(member(document, "missions"), 16)) return std::nullopt;
    if (!follows_list_rule(member(document, "receipts"), RECEIPT_LIMIT)) return std::nullopt;

    Document* prefs = document.contains("prefs") ? &document["prefs"] : nullptr;
    if (!prefs || !read_prefs(*prefs)) return std::nullopt;

    if (!document.contains("runs")) document["runs"] = Document::array();
    const Document& runs = document["runs"];
    if (!runs.is_array() || !std::all_of(runs.begin(), runs.end(), is_valid_run)) return std::nullopt;
    // Damaged inputs cost the run its replay, not the document: the server then refuses that run alone.
    for (Document& run : document["runs"]) {
        const Document* inputs = member(run, "inputs");
        if (inputs && !(inputs->is_string() && inputs->get_ref<const std::string&>().size() <= RunInputs::MAX_TEXT))
            run.erase("inputs");
    }

    read_quiz(document);
    read_lessons(document);
    return document;
}

}  // namespace solvane
