#include "server/read_route.h"

#include "server/replica_lag.h"

#include <cstdlib>

namespace solvane::server {
namespace {

// A WAL position in bytes from the start, or nothing when the statement gave none (a replica
// that is away, or one promoted to a primary of its own, which replays nothing).
std::optional<std::uint64_t> wal_position(Database& database, const char* sql) {
    const QueryResult r = database.run(sql);
    if (!r.ok || r.rows.size() != 1 || !r.rows[0][0]) return std::nullopt;
    return std::strtoull(r.rows[0][0]->c_str(), nullptr, 10);
}

}  // namespace

ReadRoute::ReadRoute(Database& primary, Database* replica, std::ostream& report)
    : primary_(primary), replica_(replica), report_(report) {
    if (replica_) watcher_ = std::thread([this] { watch_lag(); });
}

ReadRoute::~ReadRoute() {
    {
        std::lock_guard<std::mutex> lock(stop_mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (watcher_.joinable()) watcher_.join();
}

QueryResult ReadRoute::run(const std::string& sql, const std::vector<std::optional<std::string>>& values) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (replica_ && !behind_.load() && now >= away_until_.load()) {
        QueryResult read = replica_->run(sql, values);
        if (read.ok) return read;
        // No state: not reached at all. A statement the replica cancelled (a conflict with
        // what it is replaying) is only asked of the primary this once.
        if (read.sqlstate.empty())
            away_until_.store(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(AWAY_FOR).count());
    }
    QueryResult read = primary_.run(sql, values);
    // A primary that cannot be reached has written nothing since: a replica behind it is still
    // the best copy there is.
    if (!read.ok && read.sqlstate.empty() && replica_) return replica_->run(sql, values);
    return read;
}

void ReadRoute::watch_lag() {
    ReplicaLag lag;
    std::unique_lock<std::mutex> lock(stop_mutex_);
    while (!stop_.wait_for(lock, LAG_CHECKED_EVERY, [this] { return stopping_; })) {
        lock.unlock();
        // The primary first: whatever the replica has replayed by the time it is asked, it
        // has had the chance to replay everything up to the primary's position.
        const auto noted_at = ReplicaLag::Clock::now();
        const auto written = wal_position(primary_, "SELECT pg_current_wal_lsn() - '0/0'");
        if (written) lag.note_primary(noted_at, *written);
        const auto replayed = wal_position(*replica_, "SELECT pg_last_wal_replay_lsn() - '0/0'");
        // While the primary is away nothing new is written: a replica that has what it had is current.
        const bool behind = !replayed || (written ? lag.behind(ReplicaLag::Clock::now(), *replayed) > LAG_BOUND
                                                  : !lag.holds_last_noted(*replayed));
        if (behind != behind_.exchange(behind)) {
            report_ << (behind ? "solvane-server: the replica is more than 1 s behind the primary or away; boards "
                                 "and challenges are read from the primary until it catches up\n"
                               : "solvane-server: the replica has caught up; boards and challenges are read from "
                                 "it again\n")
                    << std::flush;
        }
        lock.lock();
    }
}

}  // namespace solvane::server
