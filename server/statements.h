// The sweeps of refresh tokens and of old runs, whose cost would grow with the number of
// sessions and runs if no index served them, named here so that a test can read their plans.
#pragma once

#include "server/service.h"

#include <string>

namespace solvane::server {

// Refresh tokens a session's lifetime past their expiry; until then a refused refresh can still
// say that its session ran out rather than that its token is unknown. The interval is written
// out, not a parameter: the plan, made once for every sweep, can then count on few rows.
inline const std::string SWEEP_REFRESH_TOKENS = "DELETE FROM refresh_tokens WHERE expires_at < now() - interval '" +
                                                std::to_string(Service::SESSION_DAYS) + " days'";

// At most RUNS_TRIMMED_AT_ONCE runs older than $1 days, oldest first: each sweep stays short
// however many runs have come due. A best outlives its run, and a run sent again after its
// row was trimmed is taken as new and changes no best, since it is no better than the best it made.
inline constexpr int RUNS_TRIMMED_AT_ONCE = 1000;
inline const std::string TRIM_RUNS =
    "DELETE FROM runs WHERE run_id = ANY (ARRAY(SELECT run_id FROM runs WHERE created_at < now() - "
    "make_interval(days => $1::int) ORDER BY created_at LIMIT " + std::to_string(RUNS_TRIMMED_AT_ONCE) + "))";

}  // namespace solvane::server
