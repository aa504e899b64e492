#include "server/read_route.h"

namespace solvane::server {

QueryResult ReadRoute::run(const std::string& sql, const std::vector<std::optional<std::string>>& values) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (replica_ && now >= away_until_.load()) {
        QueryResult read = replica_->run(sql, values);
        if (read.ok) return read;
        // No state: not reached at all. A statement the replica cancelled (a conflict with
        // what it is replaying) is only asked of the primary this once.
        if (read.sqlstate.empty())
            away_until_.store(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(AWAY_FOR).count());
    }
    return primary_.run(sql, values);
}

}  // namespace solvane::server
