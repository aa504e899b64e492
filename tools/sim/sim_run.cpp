/*
 * Plays one run without a screen and boils it down to a result that two builds or machines can
 * compare. Each tick goes through the same steps: commands are given, the runner advances, its
 * events are counted, and its state is folded into a running digest. The digest chains from tick
 * to tick, so a difference in an early tick carries into the final value. result_json then writes
 * the summary as a single line.
 */
#include "sim_run.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "content/road_items.h"
#include "domain/autopilot.h"

namespace solvane {
namespace {

constexpr std::uint64_t FNV_OFFSET = 0xCBF29CE484222325ULL;
constexpr std::uint64_t FNV_PRIME = 0x100000001B3ULL;

// Values are fed as integers, byte by byte from the low end, so the digest does not
// depend on the machine's byte order.
std::uint64_t feed(std::uint64_t h, std::uint64_t value) {
    // All eight bytes are fed whatever the value: 0x0102 goes in as 02, 01 and six zeros. The xor
    // must come before the multiplication, as FNV-1a defines it.
    for (int i = 0; i < 8; ++i) {
        h ^= (value >> (8 * i)) & 0xFF;
        h *= FNV_PRIME;
    }
    return h;
}

std::uint64_t feed(std::uint64_t h, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return feed(h, bits);
}

// Negative values wrap to 64 bits, so -1 goes in as eight 0xFF bytes. A plain int would fit all
// three overloads equally well, which is why digest_tick casts to long long.
std::uint64_t feed(std::uint64_t h, long long value) { return feed(h, static_cast<std::uint64_t>(value)); }

}  // namespace

std::uint64_t digest_tick(std::uint64_t h, const TovrinRunnerState& r) {
    // The order and number of the values are part of the digest: adding, removing or swapping one
    // changes the results of all runs, and stored digests no longer match.
    for (double v : {r.time, r.distance, r.speed, r.x, r.y, r.vertical_speed, r.jump_time, r.slide_time,
                     r.landing_time, r.protection, r.pressure_time, r.haze_time, r.repeat_time, r.clean_distance,
                     r.score, r.power_end}) {
        h = feed(h, v);
    }
    for (long long v : {static_cast<long long>(r.lane), static_cast<long long>(r.focus),
                        static_cast<long long>(r.substance_streak), static_cast<long long>(r.food_count),
                        static_cast<long long>(r.water), static_cast<long long>(r.crash),
                        static_cast<long long>(r.power_kind), static_cast<long long>(r.penalty_points),
                        static_cast<long long>(r.penalty_hits), static_cast<long long>(r.next_row),
                        static_cast<long long>(r.track.size())}) {
        h = feed(h, v);
    }
    for (const TovrinEvent& e : r.events) {
        for (long long v : {static_cast<long long>(e.type), static_cast<long long>(e.id),
                            static_cast<long long>(e.kind), static_cast<long long>(e.variant),
                            static_cast<long long>(e.substance), static_cast<long long>(e.penalty),
                            static_cast<long long>(e.hwindi)}) {
            h = feed(h, v);
        }
    }
    return h;
}

SimResult run_simulation(const SimOptions& options) {
    SimResult result;
    result.seed = options.seed;
    result.digest = FNV_OFFSET;
    TovrinRunner runner(options.seed, TovrinItems::looks());
    const Autopilot autopilot;
    std::size_t next_replayed = 0;

    // The loop ends after the tick that set `crash`, and that tick is still counted and digested.
    for (long tick = 0; tick < options.max_ticks && runner.crash == 0; ++tick) {
        auto give = [&](Command command) {
            runner.command(command);
            result.issued.push_back({tick, command});
        };
        if (options.bot == Bot::AUTO) {
            if (const auto command = autopilot.decide(runner)) give(*command);
        } else if (options.bot == Bot::REPLAY) {
            // Gives all commands that are due. With ticks 5, 5 and 9, both first ones go before
            // tick 5 and the third waits for tick 9; commands after the end of the run are never
            // given.
            while (next_replayed < options.commands.size() && options.commands[next_replayed].tick <= tick) {
                give(options.commands[next_replayed++].command);
            }
        }
        runner.tick(TICK_SECONDS);
        // The type is used directly as an index, so EventType values must stay below the size of
        // event_counts, which is 8.
        for (const TovrinEvent& e : runner.events) ++result.event_counts[static_cast<std::size_t>(e.type)];
        result.digest = digest_tick(result.digest, runner);
        result.ticks = tick + 1;
    }

    result.distance = runner.distance;
    result.score = runner.score;
    result.water = runner.water;
    result.crashed = runner.crash != 0;
    if (result.crashed) {
        // No tick follows the crash, so the runner still holds that last tick's events and the
        // kind can be read from them.
        for (const TovrinEvent& e : runner.events) {
            if (e.type == EventType::CRASH) result.crash_kind = std::string(kind_name(e.kind));
        }
    }
    return result;
}

std::string result_json(const SimResult& r) {
    char head[256];
    // snprintf cuts the text at 255 characters instead of overrunning, so a longer head needs a
    // larger buffer.
    std::snprintf(head, sizeof head, "{\"seed\":%" PRId64 ",\"ticks\":%ld,\"distance\":%.3f,\"score\":%.3f,\"water\":%d,\"end\":\"%s\"",
                  r.seed, r.ticks, r.distance, r.score, r.water, r.crashed ? "crash" : "max_ticks");
    std::string json = head;
    if (r.crashed) json += ",\"crash_kind\":\"" + r.crash_kind + "\"";
    json += ",\"events\":{";
    for (std::size_t i = 0; i < r.event_counts.size(); ++i) {
        if (i > 0) json += ",";
        // Names go into the JSON without escaping, so event and kind names must hold no quotes or
        // backslashes.
        json += "\"" + std::string(event_type_name(static_cast<EventType>(i))) + "\":" + std::to_string(r.event_counts[i]);
    }
    char digest[32];
    // Written as a string of 16 hex digits, since many JSON readers keep numbers as doubles and
    // lose digits above 2^53. Zeros pad the front: 0xab ends in "00ab".
    std::snprintf(digest, sizeof digest, "%016" PRIx64, r.digest);
    json += "},\"digest\":\"" + std::string(digest) + "\"}";
    return json;
}

}  // namespace solvane
