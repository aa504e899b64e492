// What the run session needs of the profile in force: the selected hero and whether it is owned,
// the stopwatches and the rewind charge, the ranked best, and the two settlements. The profile
// store implements it; every change it makes counts once, by its receipt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace solvane {

class SessionProfile {
public:
    virtual ~SessionProfile() = default;
    virtual std::string selected_hero() const = 0;
    virtual bool owns(std::string_view hero) const = 0;
    virtual std::int64_t stopwatches() const = 0;
    virtual std::int64_t ranked_best(bool assisted) const = 0;
    // True when the change is on disk or already was; false leaves the profile as it was.
    virtual bool spend_rewind(const std::string& run_id) = 0;
    // `inputs`: the run's RunInputs text, kept until the server has taken the run.
    virtual bool settle(const std::string& run_id, std::size_t bottles, std::int64_t score, bool assisted,
                        std::int64_t duration_ms, std::int64_t seed, int rules, const std::string& inputs) = 0;
    virtual bool settle_practice(const std::string& run_id, std::int64_t water) = 0;
};

}  // namespace solvane
