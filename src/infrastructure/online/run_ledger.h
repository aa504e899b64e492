// What the run sync needs of the member profile: its run history, and the three ways
// the server's answers change it. The profile in force implements it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace solvane {

class RunLedger {
public:
    virtual ~RunLedger() = default;
    // A copy of the run history, oldest first.
    virtual nlohmann::json runs() const = 0;
    // The server stored the run: it is no longer pending. False when the save failed.
    virtual bool acknowledge(const std::string& run_id) = 0;
    // The server refused the run for good: no longer pending, kept with "rejected" true.
    virtual bool reject(const std::string& run_id) = 0;
    // Stops all but the newest `keep` pending runs from being pending.
    virtual bool cap_pending(std::size_t keep) = 0;
    // The server's confirmed bests for a ranking.
    virtual void merge_bests(const nlohmann::json& entries, int rules) = 0;
};

}  // namespace solvane
