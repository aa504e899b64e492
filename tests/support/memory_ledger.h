// A member profile's run history in memory, counting what the sync does to it.
#pragma once

#include "infrastructure/online/run_ledger.h"

#include <map>

namespace solvane::testing {

// Holds run records as JSON in the order added; acknowledging or rejecting finds one by id and
// clears its pending flag, while merged entries gather apart from the history. With saves_fail
// set, those two refuse and change nothing, but capping and merging still work.
struct MemoryLedger final : RunLedger {
    nlohmann::json history = nlohmann::json::array();
    std::map<std::string, int> acknowledged;
    nlohmann::json merged = nlohmann::json::array();
    bool saves_fail = false;

    void add(const std::string& id, bool pending, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json record = {{"id", id}, {"score", 120}, {"water", 4}, {"assisted", false},
                                 {"duration_ms", 30000}, {"pending", pending}};
        // Keys in `extra` win over the defaults and even over `pending`.
        record.update(extra);
        history.push_back(record);
    }
    // Points into `history`, so a later add may invalidate it; null when no record matches.
    nlohmann::json* find(const std::string& id) {
        for (auto& r : history)
            if (r["id"] == id) return &r;
        return nullptr;
    }
    // The id must already be in the history.
    bool is_pending(const std::string& id) { return (*find(id))["pending"].get<bool>(); }

    nlohmann::json runs() const override { return history; }
    bool acknowledge(const std::string& id) override {
        if (saves_fail || !find(id)) return false;
        (*find(id))["pending"] = false;
        ++acknowledged[id];
        return true;
    }
    bool reject(const std::string& id) override {
        if (saves_fail || !find(id)) return false;
        (*find(id))["pending"] = false;
        (*find(id))["rejected"] = true;
        return true;
    }
    bool cap_pending(std::size_t keep) override {
        std::size_t seen = 0;
        // Walks from the last added: with keep 2 and a, b, c pending, c and b stay pending and a
        // is cleared.
        for (auto it = history.rbegin(); it != history.rend(); ++it)
            if ((*it)["pending"].get<bool>() && ++seen > keep) (*it)["pending"] = false;
        return true;
    }
    void merge_bests(const nlohmann::json& entries, int) override {
        for (const auto& e : entries) merged.push_back(e);
    }
};

}  // namespace solvane::testing
