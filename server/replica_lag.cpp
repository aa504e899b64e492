/*
 * Turns noted positions into a lag time, dropping notes from the front as the replica passes them.
 */
#include "server/replica_lag.h"

namespace solvane::server {

void ReplicaLag::note_primary(Clock::time_point when, std::uint64_t position) {
    notes_.emplace_back(when, position);
    if (notes_.size() > NOTES_KEPT) notes_.pop_front();
}

ReplicaLag::Clock::duration ReplicaLag::behind(Clock::time_point now, std::uint64_t replayed) {
    if (notes_.empty()) return Clock::duration::zero();
    // Notes older than the newest one replayed tell nothing more.
    while (notes_.size() > 1 && notes_[1].second <= replayed) notes_.pop_front();
    // With notes at 0, 100 and 200 ms and the second replayed, the lag at 250 ms is 150.
    return now - notes_.front().first;
}

bool ReplicaLag::holds_last_noted(std::uint64_t replayed) const {
    return notes_.empty() || replayed >= notes_.back().second;
}

}  // namespace solvane::server
