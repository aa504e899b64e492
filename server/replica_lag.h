// How far behind the primary a streaming replica is, as time rather than bytes: the primary's
// WAL position is noted at each check, and the replica holds everything written before the
// newest noted position that it has replayed. An idle primary's position stands still, so a
// replica that has replayed it is current however long ago the last write was.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>

namespace solvane::server {

class ReplicaLag {
public:
    using Clock = std::chrono::steady_clock;
    // Past this many notes the oldest are forgotten: a replica that far behind is out of bounds anyway.
    static constexpr std::size_t NOTES_KEPT = 256;

    // The primary's WAL position at `when`.
    void note_primary(Clock::time_point when, std::uint64_t position);
    // How old, at `now`, what a replica that has replayed up to `replayed` holds may be; at least
    // the age of the oldest note when it has not replayed even that.
    Clock::duration behind(Clock::time_point now, std::uint64_t replayed);
    // Whether a replica that has replayed up to `replayed` holds all the primary had written when
    // last noted: while the primary is away, as current as any copy can be.
    bool holds_last_noted(std::uint64_t replayed) const;

private:
    std::deque<std::pair<Clock::time_point, std::uint64_t>> notes_;
};

}  // namespace solvane::server
