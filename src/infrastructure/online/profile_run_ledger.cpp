/*
 * Lets the run sync read and change the run history held in the profile. reject and cap_pending
 * edit a copy of the whole document and hand it to profile_.replace, whose result they return.
 */
#include "infrastructure/online/profile_run_ledger.h"

namespace solvane {
namespace {

using Document = TovrinProfile::Document;

bool pending(const Document& run) {
    const auto found = run.find("pending");
    return found != run.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

nlohmann::json ProfileRunLedger::runs() const {
    const auto found = profile_.data().find("runs");
    if (found == profile_.data().end() || !found->is_array()) return nlohmann::json::array();
    // The trip through text turns the profile's Document into a plain nlohmann::json.
    return nlohmann::json::parse(found->dump());
}

// False means the run was not found or the save failed.
bool ProfileRunLedger::reject(const std::string& run_id) {
    Document candidate = profile_.data();
    if (!candidate.contains("runs") || !candidate["runs"].is_array()) return false;
    for (Document& run : candidate["runs"]) {
        if (!run.is_object() || run.value("id", Document()) != run_id) continue;
        run["pending"] = false;
        run["rejected"] = true;
        run.erase("inputs");
        return profile_.replace(candidate);
    }
    return false;
}

bool ProfileRunLedger::cap_pending(std::size_t keep) {
    Document candidate = profile_.data();
    if (!candidate.contains("runs") || !candidate["runs"].is_array()) return true;
    Document& runs = candidate["runs"];
    std::size_t seen = 0;
    bool capped = false;
    // Runs are oldest first, so this walks back from the newest. With keep 2 and pending runs at
    // 1, 3 and 4, those at 4 and 3 stay and 1 is capped.
    for (std::size_t i = runs.size(); i-- > 0;) {
        if (!pending(runs[i]) || ++seen <= keep) continue;
        runs[i]["pending"] = false;
        runs[i].erase("inputs");
        capped = true;
    }
    return !capped || profile_.replace(candidate);
}

void ProfileRunLedger::merge_bests(const nlohmann::json& entries, int rules) {
    profile_.merge_bests(Document::parse(entries.dump()), rules);
}

}  // namespace solvane
