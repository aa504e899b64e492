// Failed sign-ins counted per e-mail address in the database, so that the limit holds however
// many servers and fronts the guesses are spread over and whatever addresses they come from
// (the front's limits count per address). Addresses without an account are counted the same
// way, so the limit tells nothing about which addresses have one. Statements of $1, the
// address as typed.
#pragma once

#include <string>

namespace solvane::server {

inline constexpr int SIGN_IN_FAILURES_ALLOWED = 10;
inline constexpr int SIGN_IN_FAILURE_MINUTES = 15;

namespace sign_in_failures_detail {
inline const std::string WINDOW = "interval '" + std::to_string(SIGN_IN_FAILURE_MINUTES) + " minutes'";
inline const std::string CURRENT = "sign_in_failures.since > now() - " + WINDOW;
}  // namespace sign_in_failures_detail

// One row, the whole seconds until the next sign-in is taken, while the address has used up its tries.
inline const std::string SIGN_IN_WAIT =
    "SELECT greatest(1, ceil(extract(epoch FROM since + " + sign_in_failures_detail::WINDOW + " - now())))::int "
    "FROM sign_in_failures WHERE email = lower($1) AND failures >= " + std::to_string(SIGN_IN_FAILURES_ALLOWED) +
    " AND " + sign_in_failures_detail::CURRENT;
// The window starts at the first failure and is counted afresh once it has passed.
inline const std::string COUNT_SIGN_IN_FAILURE =
    "INSERT INTO sign_in_failures (email, failures, since) VALUES (lower($1), 1, now()) ON CONFLICT (email) DO UPDATE "
    "SET failures = CASE WHEN " + sign_in_failures_detail::CURRENT + " THEN sign_in_failures.failures + 1 ELSE 1 END, "
    "since = CASE WHEN " + sign_in_failures_detail::CURRENT + " THEN sign_in_failures.since ELSE now() END";
inline const std::string FORGET_SIGN_IN_FAILURES = "DELETE FROM sign_in_failures WHERE email = lower($1)";
inline const std::string SWEEP_SIGN_IN_FAILURES =
    "DELETE FROM sign_in_failures WHERE since < now() - " + sign_in_failures_detail::WINDOW;

}  // namespace solvane::server
