// One headless run: the runner ticked at 60 Hz under a bot or a replayed command list,
// summed up with a digest of every tick's state and events.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/runner.h"

namespace solvane {

constexpr double TICK_SECONDS = TovrinRunner::TICK_SECONDS;

struct TimedCommand {
    long tick;  // given before this tick (0 = before the first)
    Command command;
};

enum class Bot { AUTO, IDLE, REPLAY };

struct SimOptions {
    std::int64_t seed = 1;
    long max_ticks = 36000;
    Bot bot = Bot::AUTO;
    std::vector<TimedCommand> commands;  // for REPLAY
};

struct SimResult {
    std::int64_t seed = 0;
    long ticks = 0;
    double distance = 0.0;
    double score = 0.0;
    int water = 0;
    bool crashed = false;
    std::string crash_kind;
    std::array<int, 8> event_counts{};  // by EventType
    std::uint64_t digest = 0;
    std::vector<TimedCommand> issued;  // every command given, accepted or not
};

SimResult run_simulation(const SimOptions& options);

// A 64-bit FNV-1a over the runner's state and the tick's events.
std::uint64_t digest_tick(std::uint64_t digest, const TovrinRunnerState& state);

std::string result_json(const SimResult& result);

}  // namespace solvane
