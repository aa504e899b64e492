/*
 * Turns the command line into one of three jobs: a dump of course rows, runs played through a
 * profile file, or plain headless runs printed as one JSON line each. Arguments are first gathered
 * into optionals, then checked for combinations that cannot go together, and only then does work
 * start. Bad input at any depth is thrown as a UsageError, which sim_main alone catches, so the
 * helpers can return plain values. The checks come before the first line of output, so a usage
 * error leaves the output stream untouched.
 */
#include "sim_cli.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/road_items.h"
#include "domain/course.h"
#include "sim_run.h"
#ifdef SOLVANE_SIM_PROFILE
#include "sim_profile.h"
#endif

namespace solvane {
namespace {

constexpr const char* USAGE =
    "usage: solvane-sim --seed S [--count N] [--bot auto|idle] [--max-ticks T] [--commands FILE | --profile PATH]\n"
    "       solvane-sim --dump-course S --rows R\n";

// Carries the message from any helper up to sim_main, which prints it with the usage text and
// returns 2. Other exception types are not caught there.
struct UsageError {
    std::string message;
};

// Accepts the text only when all of it is a number within min and max, both included. std::stoll
// stops at the first character it cannot use, so "12x" gives 12 with used at 2 of 3, and the
// length check refuses it.
std::optional<long long> parse_integer(const std::string& text, long long min, long long max) {
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    long long value = 0;
    try {
        // std::stoll throws both for text without a number and for a value too large for long
        // long; either way the caller gets nullopt.
        value = std::stoll(text, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != text.size() || value < min || value > max) return std::nullopt;
    return value;
}

// An empty word matches no command name, so read_commands also refuses a line that has a tick and
// no command.
std::optional<Command> parse_command(const std::string& word) {
    for (Command c : {Command::LEFT, Command::RIGHT, Command::JUMP, Command::SLIDE}) {
        if (word == command_name(c)) return c;
    }
    return std::nullopt;
}

// Lines "tick command"; blank lines and lines starting with '#' are skipped.
std::vector<TimedCommand> read_commands(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw UsageError{"cannot read command file " + path};
    std::vector<TimedCommand> commands;
    std::string line;
    // The counter goes up for skipped lines too, so the number in an error message is the line's
    // place in the file.
    for (int number = 1; std::getline(file, line); ++number) {
        std::istringstream words(line);
        std::string tick_text, command_text, extra;
        if (!(words >> tick_text) || tick_text[0] == '#') continue;
        // A third word lands in `extra`, which makes the line an error instead of being dropped
        // silently.
        words >> command_text >> extra;
        const auto tick = parse_integer(tick_text, 0, 1LL << 40);
        const auto command = parse_command(command_text);
        if (!tick || !command || !extra.empty()) {
            throw UsageError{path + ":" + std::to_string(number) + ": expected \"tick LEFT|RIGHT|JUMP|SLIDE\""};
        }
        // run_simulation walks the list once from the front and stops at the first later tick, so
        // the order must hold. Equal ticks are allowed: several commands may come before the same
        // tick.
        if (!commands.empty() && *tick < commands.back().tick) {
            throw UsageError{path + ":" + std::to_string(number) + ": ticks must not go backwards"};
        }
        commands.push_back({static_cast<long>(*tick), *command});
    }
    // The loop ends on end of file and on a read error alike; bad() tells the second apart, so a
    // half-read file is not replayed as a whole one.
    if (file.bad()) throw UsageError{"cannot read command file " + path};
    return commands;
}

// Seventeen significant digits are enough for a double to be read back exactly, so dumps can be
// compared without rounding differences.
std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Writes one JSON object per row, from row 0 up, asking a single course object for the sections in
// rising order.
void dump_course(std::int64_t seed, int rows, std::ostream& out) {
    TovrinCourse course(seed, TovrinItems::looks());
    for (int index = 0; index < rows; ++index) {
        const TovrinSection row = course.section(index);
        out << "{\"row\":" << index << ",\"center\":" << number(row.center) << ",\"end\":" << number(row.end)
            << ",\"safe\":" << row.safe << ",\"kind\":" << row.kind
            << ",\"mixed_trail\":" << (row.mixed_trail ? "true" : "false") << ",\"items\":[";
        for (std::size_t i = 0; i < row.items.size(); ++i) {
            const TovrinEncounter& e = row.items[i];
            out << (i ? "," : "") << "{\"id\":" << e.id << ",\"kind\":" << static_cast<int>(e.kind)
                << ",\"lane\":" << e.lane << ",\"at\":" << number(e.at) << ",\"variant\":" << e.variant
                << ",\"hwindi\":" << static_cast<int>(e.hwindi) << ",\"reach_from_lane\":" << e.reach_from_lane << "}";
        }
        out << "]}\n";
    }
}

// Moves the caller's index onto the value, so the loop's own ++i then steps past it. The value is
// taken as it is, even when it looks like another flag.
std::string value_after(int& i, int argc, const char* const* argv) {
    if (i + 1 >= argc) throw UsageError{std::string(argv[i]) + " needs a value"};
    return argv[++i];
}

long long integer_after(int& i, int argc, const char* const* argv, long long min, long long max) {
    // The flag is copied first because value_after moves i, and the error message must name the
    // flag, not its value.
    const std::string flag = argv[i];
    const auto value = parse_integer(value_after(i, argc, argv), min, max);
    if (!value) throw UsageError{flag + " needs an integer from " + std::to_string(min) + " to " + std::to_string(max)};
    return *value;
}

int run(int argc, const char* const* argv, std::ostream& out) {
    std::optional<long long> seed, dump_seed, rows;
    long long count = 1;
    SimOptions options;
    std::optional<std::string> commands_path;
    std::optional<std::string> profile_path;
    bool bot_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--seed") {
            seed = integer_after(i, argc, argv, 0, 2147483647);
        } else if (flag == "--count") {
            count = integer_after(i, argc, argv, 1, 1000000);
        } else if (flag == "--max-ticks") {
            options.max_ticks = static_cast<long>(integer_after(i, argc, argv, 1, 1LL << 40));
        } else if (flag == "--bot") {
            const std::string bot = value_after(i, argc, argv);
            if (bot != "auto" && bot != "idle") throw UsageError{"--bot is auto or idle"};
            options.bot = bot == "auto" ? Bot::AUTO : Bot::IDLE;
            bot_given = true;
        } else if (flag == "--commands") {
            commands_path = value_after(i, argc, argv);
        } else if (flag == "--profile") {
            profile_path = value_after(i, argc, argv);
        } else if (flag == "--dump-course") {
            dump_seed = integer_after(i, argc, argv, 0, 2147483647);
        } else if (flag == "--rows") {
            rows = integer_after(i, argc, argv, 1, 1000000);
        } else {
            throw UsageError{"unknown argument " + flag};
        }
    }
    // The dump is settled before the checks for a seed, since it uses its own seed and plays no
    // run.
    if (dump_seed) {
        if (seed || !rows || profile_path) throw UsageError{"--dump-course takes --rows and nothing else"};
        dump_course(*dump_seed, static_cast<int>(*rows), out);
        return 0;
    }
    if (!seed) throw UsageError{"--seed is required"};
    if (rows) throw UsageError{"--rows belongs to --dump-course"};
    if (profile_path) {
        if (commands_path) throw UsageError{"--profile plays with --bot, not --commands"};
#ifdef SOLVANE_SIM_PROFILE
        options.seed = *seed;
        run_profile_simulation(options, count, *profile_path, out);
        return 0;
#else
        throw UsageError{"--profile is not part of this simulation-only build"};
#endif
    }
    if (commands_path) {
        if (bot_given) throw UsageError{"--commands replaces --bot"};
        // The same command list is replayed for every seed when --count is above 1.
        options.bot = Bot::REPLAY;
        options.commands = read_commands(*commands_path);
    }
    for (long long n = 0; n < count; ++n) {
        // Seeds are consecutive: --seed 5 --count 3 plays 5, 6 and 7. The sum is made in 64 bits,
        // so the largest seed plus the largest count still fits.
        options.seed = *seed + n;
        out << result_json(run_simulation(options)) << "\n";
    }
    return 0;
}

}  // namespace

int sim_main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        return run(argc, argv, out);
    } catch (const UsageError& e) {
        err << "solvane-sim: " << e.message << "\n" << USAGE;
        return 2;
    }
}

}  // namespace solvane
