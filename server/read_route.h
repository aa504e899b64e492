// Where the public reads go: to the streaming replica while it answers, to the primary while
// it is away. A replica found away is left alone for a moment, so that every read in that
// moment does not first pay for a failed connection.
#pragma once

#include "server/database.h"

#include <atomic>
#include <chrono>

namespace solvane::server {

class ReadRoute {
public:
    static constexpr std::chrono::milliseconds AWAY_FOR{1000};

    // Without a replica every read goes to the primary.
    ReadRoute(Database& primary, Database* replica) : primary_(primary), replica_(replica) {}

    QueryResult run(const std::string& sql, const std::vector<std::optional<std::string>>& values = {});

private:
    Database& primary_;
    Database* replica_;
    std::atomic<std::chrono::steady_clock::rep> away_until_{0};
};

}  // namespace solvane::server
