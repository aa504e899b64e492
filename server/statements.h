// The sweep of refresh tokens, whose cost would grow with the number of sessions if no index
// served it, named here so that a test can read the plan the database makes for it.
#pragma once

#include "server/service.h"

#include <string>

namespace solvane::server {

// Refresh tokens a session's lifetime past their expiry; until then a refused refresh can still
// say that its session ran out rather than that its token is unknown. The interval is written
// out, not a parameter: the plan, made once for every sweep, can then count on few rows.
inline const std::string SWEEP_REFRESH_TOKENS = "DELETE FROM refresh_tokens WHERE expires_at < now() - interval '" +
                                                std::to_string(Service::SESSION_DAYS) + " days'";

}  // namespace solvane::server
