/*
 * Turns a run's record into one line of text and reads such a line back. The writer merges the
 * command list and the rewind into tick order and closes with the end token. The reader takes
 * tokens from the left, cutting each off the front of its view, and gives up at the first that
 * breaks the format or the order. Both use the same letters, so changing one makes texts already
 * stored unreadable.
 */
#include "application/run_inputs.h"

#include <array>
#include <charconv>

namespace solvane {
namespace {

// Indexed by the value of Command when writing and when reading, so the order here must match the
// enum's.
constexpr std::array<char, 4> COMMAND_LETTERS = {'L', 'R', 'J', 'S'};
constexpr char REWIND = 'B', TIMEBREAKER_REWIND = 'T', CRASHED = 'C', ENDED = 'E';
// MAX_TICK is 219600, so seven digits hold every allowed tick and cannot overflow the conversion
// in read_tick, whose result is therefore not checked.
constexpr std::size_t MAX_DIGITS = 7;

std::optional<Command> command_of(char letter) {
    for (std::size_t i = 0; i < COMMAND_LETTERS.size(); ++i)
        if (COMMAND_LETTERS[i] == letter) return static_cast<Command>(i);
    return std::nullopt;
}

// A tick written as the writer writes it: digits only, no leading zero, within MAX_TICK.
std::optional<std::int64_t> read_tick(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9') ++length;
    if (length == 0 || length > MAX_DIGITS || (length > 1 && text[0] == '0')) return std::nullopt;
    std::int64_t tick = 0;
    std::from_chars(text.data(), text.data() + length, tick);
    if (tick > RunInputs::MAX_TICK) return std::nullopt;
    text.remove_prefix(length);
    return tick;
}

}  // namespace

std::string RunInputs::text() const {
    std::string out;
    out.reserve(inputs.size() * 6 + 24);
    const auto token = [&out](std::int64_t tick, char letter) {
        if (!out.empty()) out += ' ';
        out += std::to_string(tick);
        out += letter;
    };
    std::size_t next = 0;
    // Both calls share `next`, so the second goes on where the first stopped. With a crash at 900,
    // a command at 899 is written before the rewind and one at 900 after it: "899J 900B640 900L".
    const auto inputs_until = [&](std::int64_t tick) {
        for (; next < inputs.size() && inputs[next].tick <= tick; ++next)
            token(inputs[next].tick, COMMAND_LETTERS[static_cast<std::size_t>(inputs[next].command)]);
    };
    if (rewind) {
        // Commands of the crash's tick were given before it was played, so they come first.
        inputs_until(rewind->crash_tick - 1);
        token(rewind->crash_tick, rewind->keeps_penalties ? TIMEBREAKER_REWIND : REWIND);
        out += std::to_string(rewind->checkpoint_tick);
    }
    inputs_until(MAX_TICK);
    token(end_tick, ending == Ending::CRASH ? CRASHED : ENDED);
    return out;
}

std::optional<RunInputs> RunInputs::parse(std::string_view text) {
    if (text.empty() || text.size() > MAX_TEXT) return std::nullopt;
    RunInputs record;
    std::int64_t last = 0;
    bool ended = false, first = true;
    while (!text.empty()) {
        if (ended) return std::nullopt;  // the end is the last token
        if (!first) {
            if (text[0] != ' ') return std::nullopt;
            text.remove_prefix(1);
        }
        first = false;
        const std::optional<std::int64_t> tick = read_tick(text);
        // Equal ticks pass, since several commands may come before the same tick. The check for
        // empty text guards the read of the letter below.
        if (!tick || *tick < last || text.empty()) return std::nullopt;
        last = *tick;
        const char letter = text[0];
        text.remove_prefix(1);
        if (const std::optional<Command> command = command_of(letter)) {
            record.inputs.push_back({*tick, *command});
        } else if (letter == REWIND || letter == TIMEBREAKER_REWIND) {
            const std::optional<std::int64_t> checkpoint = read_tick(text);
            // Nothing is played between a crash and its rewind, so no command shares the crash's tick.
            const bool command_at_crash = !record.inputs.empty() && record.inputs.back().tick == *tick;
            // A checkpoint cannot lie after its crash, and a crash needs at least one tick played,
            // so tick 0 is refused.
            if (record.rewind || !checkpoint || *checkpoint > *tick || *tick == 0 || command_at_crash)
                return std::nullopt;
            record.rewind = Rewind{*tick, *checkpoint, letter == TIMEBREAKER_REWIND};
        } else if (letter == CRASHED || letter == ENDED) {
            record.ending = letter == CRASHED ? Ending::CRASH : Ending::PLAYER;
            record.end_tick = *tick;
            ended = true;
        } else {
            return std::nullopt;
        }
    }
    // A text cut off between two tokens reads well up to here and is refused for want of its end.
    if (!ended) return std::nullopt;
    return record;
}

}  // namespace solvane
