// Every operation that reads or changes the player's progress. Each one changes a copy of
// the document in force and hands it to replace, so it lands whole or changes nothing.
#include <algorithm>
#include <cmath>

#include "content/daily_quiz.h"
#include "content/gear.h"
#include "content/heroes.h"
#include "infrastructure/local_profile/profile.h"
#include "platform/system/clock.h"

namespace solvane {
namespace {

using Document = TovrinProfile::Document;

// Reads a counter from whichever document it is given, so an edit can work on its candidate; a
// missing key or a value that is not an integer counts as 0.
std::int64_t count_of(const Document& document, std::string_view key) {
    const auto it = document.find(key);
    return it != document.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// Exact text match in a list. A missing key, a value that is not an array and entries that are not
// text all count as not held, so callers need no shape checks of their own.
bool holds_text(const Document& document, std::string_view key, std::string_view text) {
    const auto it = document.find(key);
    if (it == document.end() || !it->is_array()) return false;
    return std::any_of(it->begin(), it->end(),
                       [&](const Document& entry) { return entry.is_string() && entry.get_ref<const std::string&>() == text; });
}

// Moves a counter upwards or leaves it alone: with 500 stored, 400 changes nothing and 620
// replaces it. A missing field reads as 0, so a value of 0 does not create it.
void raise(Document& document, std::string_view key, std::int64_t value) {
    if (value > count_of(document, key)) document[std::string(key)] = value;
}

// The first run record with that id, or nothing.
const Document* find_run(const Document& document, const std::string& run_id) {
    // The pointer returned points into the document passed in, so it must not be kept across a
    // change to that document.
    const auto runs = document.find("runs");
    if (runs == document.end() || !runs->is_array()) return nullptr;
    for (const Document& run : *runs) {
        const auto id = run.find("id");
        if (id != run.end() && id->is_string() && id->get_ref<const std::string&>() == run_id) return &run;
    }
    return nullptr;
}

// A record's number as an integer when it is a whole number in [low, high]; records keep what
// was read, so this is checked before any conversion.
std::optional<std::int64_t> whole_field(const Document& record, const char* key, std::int64_t low, std::int64_t high) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    // As examples, 12.0 gives 12 while 12.5, an infinity and a value outside the range give
    // nothing. The range test has to come before the cast below, since converting a double that
    // does not fit the integer type is undefined.
    const double d = it->get<double>();
    if (!std::isfinite(d) || d < static_cast<double>(low) || d > static_cast<double>(high) || std::floor(d) != d) return std::nullopt;
    // An integer is read directly instead of through the double, which cannot hold every whole
    // number above 2^53 exactly.
    return it->is_number_float() ? static_cast<std::int64_t>(d) : it->get<std::int64_t>();
}

// Zero is excluded and the limit itself is included. NaN fails both comparisons, so it is refused
// as well.
bool is_rankable_duration(double duration_ms) {
    return duration_ms > 0 && duration_ms <= static_cast<double>(TovrinProfile::PENDING_DURATION_LIMIT_MS);
}

}  // namespace

// The edit works on a copy and may return false to abandon it, in which case replace is not
// called. JSON type errors thrown inside an edit, such as push_back on a number, also end here as
// false, with the document in force untouched.
template <class Edit>
bool TovrinProfile::change(Edit&& edit) {
    try {
        Document candidate = data_;
        return edit(candidate) && replace(candidate);
    } catch (const std::exception&) {
        return false;
    }
}

bool TovrinProfile::has_receipt(const std::string& receipt) const { return holds_text(data_, "receipts", receipt); }

// Must run in the same candidate as the reward or cost it stands for, so both are saved together
// or not at all. New receipts go to the back and the oldest leave from the front, so a repeat is
// recognised while its receipt is among the newest RECEIPT_LIMIT.
void TovrinProfile::add_receipt(Document& candidate, const std::string& receipt) {
    Document& receipts = candidate["receipts"];
    receipts.push_back(receipt);
    while (receipts.size() > RECEIPT_LIMIT) receipts.erase(receipts.begin());
}

// Ownership is tested on the document in force, which is what change copies, so the selected hero
// is in the owned list of the candidate too.
bool TovrinProfile::select_hero(const std::string& hero) {
    if (!owns(hero)) return false;
    return change([&](Document& candidate) {
        candidate["selected"] = hero;
        return true;
    });
}

// Sets absolute values and does not add to what is there; league_best is overwritten even by a
// lower score, unlike in raise. Fields left unset in progress keep their stored value.
bool TovrinProfile::stage(const Staged& progress) {
    return change([&](Document& candidate) {
        if (progress.water) candidate["water"] = *progress.water;
        if (progress.stopwatches) candidate["stopwatches"] = *progress.stopwatches;
        if (progress.league_best) candidate[std::string(best_field(false, TovrinRunner::RULES))] = *progress.league_best;
        if (progress.hero) {
            // Ownership comes with the selection, and the check keeps the hero from being listed
            // twice.
            if (!holds_text(candidate, "owned", *progress.hero)) candidate["owned"].push_back(*progress.hero);
            candidate["selected"] = *progress.hero;
        }
        return true;
    });
}

bool TovrinProfile::update_preferences(const Preferences& prefs) {
    return change([&](Document& candidate) {
        // Replaces the whole prefs object; keys are not merged one by one.
        candidate["prefs"] = prefs.document();
        return true;
    });
}

bool TovrinProfile::buy(const std::string& item, bool hero) {
    const char* list = hero ? "owned" : "gear";
    // An item already held succeeds before any price is looked at, so repeating a purchase does
    // not charge again.
    if (holds_text(data_, list, item)) return true;
    const TovrinHero* hero_record = hero ? TovrinHeroes::find(item) : nullptr;
    const TovrinGearItem* gear_record = hero ? nullptr : TovrinGear::find(item);
    // 0 marks a starter and -1 a hero that water cannot unlock; an unknown item has no price.
    const std::int64_t price = hero_record ? hero_record->price : gear_record ? gear_record->price : 0;
    // One test refuses starters, heroes that water cannot unlock and unknown items, whose price is
    // 0 or below. A balance equal to the price is enough: 300 water buys an item at 300 and leaves
    // 0.
    if (price <= 0 || water() < price) return false;
    return change([&](Document& candidate) {
        candidate["water"] = count_of(candidate, "water") - price;
        candidate[list].push_back(item);
        return true;
    });
}

// One stopwatch pays for a run id once. The receipt is looked up before the balance, so asking
// again for a run already paid for succeeds even when no stopwatches are left.
bool TovrinProfile::spend_rewind(const std::string& run_id) {
    const std::string receipt = "rewind/" + run_id;
    if (has_receipt(receipt)) return true;
    if (stopwatches() <= 0) return false;
    return change([&](Document& candidate) {
        candidate["stopwatches"] = count_of(candidate, "stopwatches") - 1;
        add_receipt(candidate, receipt);
        return true;
    });
}

// Any rules number other than the combined and power ones falls through to the league fields. The
// views point at string literals, so they stay valid for the life of the program.
std::string_view TovrinProfile::best_field(bool assisted, int rules) {
    if (rules == TovrinRunner::COMBINED_RANKING) return assisted ? "unified_assisted_best" : "unified_best";
    if (rules == TovrinRunner::POWER_RULES) return assisted ? "power_assisted_best" : "power_best";
    return assisted ? "league_assisted_best" : "league_best";
}

// Highest of the three rule sets for the same assisted flag; a field that is missing counts as 0.
std::int64_t TovrinProfile::ranked_best(bool assisted) const {
    return std::max({counter(best_field(assisted, TovrinRunner::COMBINED_RANKING)), counter(best_field(assisted, TovrinRunner::RULES)),
                     counter(best_field(assisted, TovrinRunner::POWER_RULES))});
}

// Empty text means there is no such run. A pending field that is missing or not a boolean reads as
// recorded.
std::string_view TovrinProfile::run_status(const std::string& run_id) const {
    const Document* run = find_run(data_, run_id);
    if (!run) return "";
    const auto pending = run->find("pending");
    return pending != run->end() && pending->is_boolean() && pending->get<bool>() ? "pending" : "recorded";
}

// Returns a copy, or an empty object for an unknown id, which queue_guest_run refuses.
TovrinProfile::Document TovrinProfile::completed_run(const std::string& run_id) const {
    const Document* run = find_run(data_, run_id);
    return run ? *run : Document::object();
}

TovrinProfile::CarriedRun TovrinProfile::carry_run(const std::string& run_id) const {
    CarriedRun carried;
    carried.record_ = completed_run(run_id);
    return carried;
}

// Takes a finished run into a member profile as pending and raises the matching best. It credits
// no water and writes no receipt; a repeat is recognised by the run id already being in the
// history.
bool TovrinProfile::queue_guest_run(const Document& record) {
    if (!is_member() || !record.is_object() || record.empty()) return false;
    const auto duration = record.find("duration_ms");
    // The order matters: the type is checked before the number is read, because get throws on
    // other types and this line runs outside the try block in change.
    if (duration == record.end() || !duration->is_number() || !is_rankable_duration(duration->get<double>())) return false;
    const auto id = record.find("id");
    if (id != record.end() && id->is_string() && find_run(data_, id->get<std::string>())) return true;
    return change([&](Document& candidate) {
        Document queued = record;
        queued["pending"] = true;
        candidate["runs"].push_back(queued);
        const auto assisted = record.find("assisted");
        const bool with_rewind = assisted != record.end() && assisted->is_boolean() && assisted->get<bool>();
        // Missing, fractional or out-of-range rules fall back to the current ones. The bounds also
        // make the narrowing to int lossless.
        const int rules = static_cast<int>(whole_field(record, "rules", -1'000'000, 1'000'000).value_or(TovrinRunner::RULES));
        // Checked separately because whole_field would merely give nothing for such a score, and
        // the run would then be queued without its best.
        if (const auto score = record.find("score"); score != record.end() && score->is_number() &&
                                                     score->get<double>() > static_cast<double>(COUNTER_LIMIT)) {
            return false;  // no counter may pass its limit
        }
        // A score that is not a whole number fails validation of the whole candidate below.
        if (const std::optional<std::int64_t> score = whole_field(record, "score", 0, COUNTER_LIMIT)) {
            raise(candidate, best_field(with_rewind, rules), *score);
        }
        return true;
    });
}

// Records a finished run and pays for it in one candidate: best, water, history entry and receipt.
// A second call with the same run id returns true and changes nothing while the receipt is kept.
bool TovrinProfile::settle(const std::string& run_id, std::size_t bottles, std::int64_t score, bool assisted,
                           std::int64_t duration_ms, std::int64_t seed, int rules, const std::string& inputs) {
    const std::string receipt = "finish/" + run_id;
    if (has_receipt(receipt)) return true;
    // Compared while still unsigned, so a huge count cannot turn negative in the cast that
    // follows.
    if (bottles > static_cast<std::size_t>(COUNTER_LIMIT)) return false;
    const auto bottle_count = static_cast<std::int64_t>(bottles);
    return change([&](Document& candidate) {
        raise(candidate, best_field(assisted, rules), score);
        candidate["water"] = count_of(candidate, "water") + bottle_count;
        Document run = Document::object();
        run["id"] = run_id;
        run["score"] = score;
        run["water"] = bottle_count;
        run["assisted"] = assisted;
        run["duration_ms"] = duration_ms;
        // A guest profile does not mark runs as pending, nor does a member profile when the
        // duration is 0, negative or over the limit; such runs are still recorded.
        run["pending"] = is_member() && duration_ms > 0 && duration_ms <= PENDING_DURATION_LIMIT_MS;
        run["rules"] = rules;
        run["seed"] = seed;
        if (!inputs.empty()) run["inputs"] = inputs;
        Document& runs = candidate["runs"];
        // Only a run still to be submitted needs its inputs, and the newest, which Join & Rank may take.
        for (Document& older : runs)
            if (!older.value("pending", false)) older.erase("inputs");
        // Appended after the loop above, so the new run keeps its inputs even when it is not
        // pending, and before trimming, so it counts towards HISTORY_LIMIT.
        runs.push_back(run);
        // Trimming stops at the oldest record still to be submitted, so no pending run is lost.
        while (runs.size() > HISTORY_LIMIT && !runs[0].value("pending", false)) runs.erase(0);
        add_receipt(candidate, receipt);
        return true;
    });
}

// Marks a submitted run as recorded, which lets settle trim it later. An unknown run id gives
// false.
bool TovrinProfile::acknowledge(const std::string& run_id) {
    const auto runs = data_.find("runs");
    if (runs == data_.end() || !runs->is_array()) return false;
    for (std::size_t i = 0; i < runs->size(); ++i) {
        const Document& run = (*runs)[i];
        const auto id = run.find("id");
        if (id != run.end() && id->is_string() && id->get_ref<const std::string&>() == run_id) {
            // The index found in data_ is valid in the candidate because change starts from an
            // exact copy with the runs in the same order.
            return change([&](Document& candidate) {
                candidate["runs"][i]["pending"] = false;
                candidate["runs"][i].erase("inputs");  // the server has replayed them
                return true;
            });
        }
    }
    return false;
}

// Pays water without a history entry or a best. It shares the finish/ receipt with settle, so one
// run id cannot be paid by both while that receipt is kept. An amount of 0 is accepted and just
// leaves the receipt.
bool TovrinProfile::settle_practice(const std::string& run_id, std::int64_t water) {
    const std::string receipt = "finish/" + run_id;
    if (has_receipt(receipt)) return true;
    if (water < 0 || water > COUNTER_LIMIT) return false;
    return change([&](Document& candidate) {
        candidate["water"] = count_of(candidate, "water") + water;
        add_receipt(candidate, receipt);
        return true;
    });
}

// Folds a list of scores into the bests for one rule set. Since raise does the work, a lower score
// in the list cannot reduce a local best, and an unusable entry is skipped without losing the
// others.
void TovrinProfile::merge_bests(const Document& entries, int rules) {
    if (!entries.is_array()) return;
    try {
        Document candidate = data_;
        for (const Document& entry : entries) {
            if (!entry.is_object()) continue;
            const auto assisted = entry.find("assisted");
            const auto score = entry.find("score");
            if (assisted == entry.end() || !assisted->is_boolean() || score == entry.end() || !score->is_number() ||
                std::isnan(score->get<double>())) {
                continue;
            }
            // Clamping keeps the cast below in range, which is why NaN was skipped first: clamp
            // would let it through. The cast drops fractions, so 1234.7 counts as 1234.
            const double clamped = std::clamp(score->get<double>(), 0.0, TovrinRunner::SCORE_LIMIT);
            raise(candidate, best_field(assisted->get<bool>(), rules), static_cast<std::int64_t>(clamped));
        }
        // Avoids a disk write when no best rose.
        if (candidate != data_) replace(candidate);
    } catch (const std::exception&) {
        // The bests stay as they were until the next sync.
    }
}

std::int64_t TovrinProfile::quiz_day() const {
    const auto now = static_cast<std::time_t>(std::floor(clock_.unix_seconds()));
    // The day does not go back when the clock does: with day 120 stored and a clock that says 118,
    // the result is 120, so an earlier day cannot be opened again for a second reward.
    return std::max(TovrinDailyQuiz::local_day(now), counter("quiz_day"));
}

std::vector<int> TovrinProfile::quiz_answers(std::int64_t day) const {
    std::vector<int> answers;
    const auto stored = data_.find("quiz_answers");
    // The stored answers belong to the stored quiz_day; for any other day the list is empty, which
    // is how a new day starts afresh.
    if (day != counter("quiz_day") || stored == data_.end() || !stored->is_array()) return answers;
    for (const Document& answer : *stored) {
        if (answer.is_number_integer()) answers.push_back(answer.get<int>());
    }
    return answers;
}

bool TovrinProfile::answer_quiz(std::int64_t day, int index, int choice) {
    std::vector<int> answers = quiz_answers(day);
    const auto topics = static_cast<int>(TovrinDailyQuiz::TOPICS.size());
    // Answers come strictly in order: with two stored, index 2 is the one accepted, so a repeated
    // or skipped question is refused. Choices run from 0 to 2.
    if (day != quiz_day() || index != static_cast<int>(answers.size()) || index >= topics || choice < 0 || choice > 2) {
        return false;
    }
    answers.push_back(choice);
    return change([&](Document& candidate) {
        candidate["quiz_day"] = day;
        // Writes the whole list, so the first answer of a new day replaces the answers of the day
        // before.
        candidate["quiz_answers"] = answers;
        // The reward goes in with the last answer. Any further index is refused above, so it is
        // paid once a day.
        if (static_cast<int>(answers.size()) == topics) {
            candidate["water"] = count_of(candidate, "water") + TovrinDailyQuiz::REWARD;
        }
        return true;
    });
}

// The mission entry serves as the receipt for the stopwatch and the water. Unlike receipts, this
// list is not trimmed here, so the entry does not age out.
bool TovrinProfile::finish_choice() {
    if (holds_text(data_, "missions", CHOICE_MISSION)) return true;
    return change([&](Document& candidate) {
        candidate["missions"].push_back(std::string(CHOICE_MISSION));
        candidate["stopwatches"] = count_of(candidate, "stopwatches") + 1;
        candidate["water"] = count_of(candidate, "water") + CHOICE_WATER;
        return true;
    });
}

bool TovrinProfile::lesson_seen(std::string_view lesson) const { return holds_text(data_, LESSONS_SEEN, lesson); }

// A lesson already marked succeeds even when the list is full; a new one is refused at
// LESSON_LIMIT, and nothing is written.
bool TovrinProfile::mark_lesson_seen(std::string_view lesson) {
    if (lesson_seen(lesson)) return true;
    return change([&](Document& candidate) {
        Document& seen = candidate[std::string(LESSONS_SEEN)];
        // Indexing creates a null when the key is absent, as it is after forget_lessons.
        if (seen.is_null()) seen = Document::array();
        if (seen.size() >= LESSON_LIMIT) return false;
        seen.push_back(std::string(lesson));
        return true;
    });
}

// Removes the key itself; with no key there is nothing to write, and the call succeeds.
bool TovrinProfile::forget_lessons() {
    if (!data_.contains(LESSONS_SEEN)) return true;
    return change([](Document& candidate) {
        candidate.erase(std::string(LESSONS_SEEN));
        return true;
    });
}

}  // namespace solvane
