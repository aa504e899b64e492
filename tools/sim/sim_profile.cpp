/*
 * Plays runs through a TovrinSession on top of one TovrinProfile, so that what a run leaves in the
 * profile is there for the next. The profile is loaded once; each run is then begun, played to a
 * settled end and reported as a JSON line. The play loop is driven by the session's state, and
 * only the running state uses up ticks.
 */
#include "sim_profile.h"

#include <nlohmann/json.hpp>

#include "application/run_session.h"
#include "domain/autopilot.h"
#include "infrastructure/local_profile/profile.h"
#include "platform/files/posix_files.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"

namespace solvane {
namespace {

using State = TovrinSession::State;

// Ticks one run to its end, or to the tick limit, and settles it.
void play(TovrinSession& session, const SimOptions& options) {
    const Autopilot autopilot;
    for (long tick = 0; tick < options.max_ticks;) {
        if (session.state() == State::SECOND_CHANCE) {
            // When the rewind is refused the run is finished here, otherwise the loop would stay
            // in this state without ever counting a tick.
            if (!session.rewind()) session.finish();
        } else if (session.state() == State::REWIND) {
            session.continue_after_rewind();  // the rewind animation takes no run time
        } else if (session.state() == State::RUNNING) {
            if (options.bot == Bot::AUTO) {
                if (const auto command = autopilot.decide(*session.model())) session.command(*command);
            }
            session.advance(TICK_SECONDS);
            ++tick;
        } else {
            break;
        }
    }
    // A run stopped by the tick limit is still running or waiting at this point, so it is finished
    // here and settled like the others.
    if (session.state() != State::RESULTS) session.finish();
}

}  // namespace

void run_profile_simulation(const SimOptions& options, long long count, const std::string& path, std::ostream& out) {
    PosixFiles files;
    SystemRandom random;
    SystemClock clock;
    TovrinProfile profile(files, random, clock, path);
    profile.load_local();
    // The lambda holds `random` by reference, so `random` must be declared before the session and
    // outlive it. Its `out` is the byte buffer, not the stream.
    TovrinSession session(profile, [&random](std::uint8_t* out, std::size_t n) { return random.fill(out, n); });
    for (long long n = 0; n < count; ++n) {
        // Read before begin, so the line reports the warning that stood before this run and not
        // one the run itself caused.
        const std::string warning = profile.warning();
        session.begin(options.seed + n);
        play(session, options);
        nlohmann::ordered_json line;
        line["seed"] = options.seed + n;
        // The cast drops the fraction: a score of 1234.9 is written as 1234.
        line["score"] = static_cast<std::int64_t>(session.model()->score);
        line["assisted"] = session.assisted();
        line["saved"] = session.saved();
        line["profile_water"] = profile.water();
        line["stopwatches"] = profile.stopwatches();
        line["best"] = profile.ranked_best(false);
        line["runs"] = profile.run_count();
        line["warning"] = warning;
        out << line.dump() << "\n";
    }
}

}  // namespace solvane
