// The member profile as the run sync sees it. Each change is the profile's own
// copy-change-replace, so a failed save leaves the document in force as it was.
#pragma once

#include "infrastructure/local_profile/profile.h"
#include "infrastructure/online/run_ledger.h"

namespace solvane {

class ProfileRunLedger final : public RunLedger {
public:
    explicit ProfileRunLedger(TovrinProfile& profile) : profile_(profile) {}

    nlohmann::json runs() const override;
    bool acknowledge(const std::string& run_id) override { return profile_.acknowledge(run_id); }
    bool reject(const std::string& run_id) override;
    bool cap_pending(std::size_t keep) override;
    void merge_bests(const nlohmann::json& entries, int rules) override;

private:
    TovrinProfile& profile_;
};

}  // namespace solvane
