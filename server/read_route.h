// Where the public reads go: to the streaming replica while it answers and is no more than
// LAG_BOUND behind the primary, to the primary otherwise, and back to the replica however far
// behind when the primary cannot be reached. A replica found away is left alone
// for a moment, so that every read in that moment does not first pay for a failed connection.
// A player's own bests and positions never come from here: they are read on the primary.
#pragma once

#include "server/database.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <thread>

namespace solvane::server {

class ReadRoute {
public:
    static constexpr std::chrono::milliseconds AWAY_FOR{1000};
    // A board read may miss a run at most this old; a replica further behind is not read.
    static constexpr std::chrono::milliseconds LAG_BOUND{1000};
    static constexpr std::chrono::milliseconds LAG_CHECKED_EVERY{100};

    // Without a replica every read goes to the primary. `report` is told when the replica falls
    // behind the bound and when it has caught up.
    ReadRoute(Database& primary, Database* replica, std::ostream& report);
    ~ReadRoute();
    ReadRoute(const ReadRoute&) = delete;
    ReadRoute& operator=(const ReadRoute&) = delete;

    QueryResult run(const std::string& sql, const std::vector<std::optional<std::string>>& values = {});

private:
    void watch_lag();

    Database& primary_;
    Database* replica_;
    std::ostream& report_;
    std::atomic<std::chrono::steady_clock::rep> away_until_{0};
    std::atomic<bool> behind_{false};
    std::mutex stop_mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread watcher_;  // last: it uses everything above
};

}  // namespace solvane::server
