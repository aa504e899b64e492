// What a runner did in one run, kept so that the run can be played again from its seed:
// every command the runner took, the one rewind, and how the run ended, each at the
// session's tick. The text form is what the profile stores and the server reads, so its
// reader takes nothing it would not itself have written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/runner.h"

namespace solvane {

struct RunInputs {
    // Ticks count every tick the session ran in this run, so they only rise, across a rewind too.
    static constexpr std::int64_t MAX_TICK = 61LL * 60 * 60;  // a little over the longest ranked run
    // The longest text of a run at any input rate a person can play.
    static constexpr std::size_t MAX_TEXT = 192 * 1024;

    struct Input {
        std::int64_t tick = 0;  // the command came before this tick was played
        Command command = Command::LEFT;
        bool operator==(const Input& o) const { return tick == o.tick && command == o.command; }
    };
    struct Rewind {
        std::int64_t crash_tick = 0;       // the tick that crashed
        std::int64_t checkpoint_tick = 0;  // the run time, in ticks, of the checkpoint returned to
        bool keeps_penalties = false;      // the timebreaker's rewind
        bool operator==(const Rewind& o) const {
            return crash_tick == o.crash_tick && checkpoint_tick == o.checkpoint_tick &&
                   keeps_penalties == o.keeps_penalties;
        }
    };
    enum class Ending { CRASH, PLAYER };

    std::vector<Input> inputs;
    std::optional<Rewind> rewind;
    Ending ending = Ending::CRASH;
    std::int64_t end_tick = 0;

    bool operator==(const RunInputs& o) const {
        return inputs == o.inputs && rewind == o.rewind && ending == o.ending && end_tick == o.end_tick;
    }

    // Space-separated tokens in tick order: "120J" a command (L, R, J or S), "900B640" a rewind
    // from the crash at 900 to the checkpoint at 640 ("T" when it keeps penalties), and last
    // "1500C" the end in a crash or "1500E" the end by the player.
    std::string text() const;
    // Nothing unless the text is exactly such a record: within MAX_TEXT and MAX_TICK, ticks
    // never falling, known letters only, one rewind at most and the end last.
    static std::optional<RunInputs> parse(std::string_view text);
};

}  // namespace solvane
