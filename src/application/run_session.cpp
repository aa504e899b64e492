#include "application/run_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>


namespace solvane {

namespace {

constexpr std::size_t RUN_ID_BYTES = 16;
constexpr std::int64_t SEED_MASK = 0x7FFFFFFF;

// A run id of fresh random bytes in lower-case hexadecimal, or the empty text when the source fails.
std::string random_run_id(const RandomBytes& random) {
    std::uint8_t bytes[RUN_ID_BYTES];
    if (!random(bytes, sizeof bytes)) return {};
    char hex[2 * RUN_ID_BYTES + 1];
    for (std::size_t i = 0; i < RUN_ID_BYTES; ++i) std::snprintf(hex + 2 * i, 3, "%02x", bytes[i]);
    return hex;
}

std::uint64_t clock_entropy() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

std::string_view state_name(TovrinSession::State state) {
    static constexpr std::string_view NAMES[] = {"HOME", "RUNNING", "PAUSED", "SECOND_CHANCE", "RESULTS", "REWIND"};
    return NAMES[static_cast<int>(state)];
}

TovrinSession::TovrinSession(SessionProfile& profile, RandomBytes random)
    : profile(profile), random_(std::move(random)), fallback_(clock_entropy()) {}

void TovrinSession::begin(std::int64_t seed_override, bool timebreaker_practice) {
    run_id = random_run_id(random_);
    if (run_id.empty()) {
        char hex[33];
        std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(fallback_.next()),
                      static_cast<unsigned long long>(fallback_.next()));
        run_id = hex;
    }
    std::int64_t seed = seed_override;
    if (seed < 0) {
        std::uint8_t bytes[4];
        const std::uint64_t drawn = random_(bytes, sizeof bytes)
                                        ? (std::uint64_t{bytes[0]} << 24 | std::uint64_t{bytes[1]} << 16 |
                                           std::uint64_t{bytes[2]} << 8 | bytes[3])
                                        : fallback_.next();
        seed = static_cast<std::int64_t>(drawn) & SEED_MASK;
    }
    model.emplace(seed);
    state = State::RUNNING;
    saved = false;
    failed_saves = 0;
    new_record = false;
    assisted = false;
    previous_best = 0;
    error.clear();
    practice = timebreaker_practice && is_timebreaker() && profile.owns(TIMEBREAKER);
    time_shift_left = 0.0;
    furthest_clean = 0.0;
    last_sample = 0.0;
    ticks = 0;
    inputs = RunInputs{};
    checkpoints.clear();
    checkpoints.push_back(model->checkpoint());
}

void TovrinSession::advance(double dt) {
    if (state != State::RUNNING) return;
    const double slowed = std::min(dt, time_shift_left);
    const double scale = 1 - (1 - TIME_SHIFT_SCALE) * slowed / std::max(dt, 0.0001);
    time_shift_left = std::max(0.0, time_shift_left - dt);

    model->tick(dt, scale);
    ++ticks;
    if (practice) furthest_clean = std::max(furthest_clean, model->clean_distance);

    if (model->crash != 0) {
        if (eligible()) {
            state = State::SECOND_CHANCE;
        } else {
            finish();
        }
        return;
    }
    take_checkpoint();
}

bool TovrinSession::command(Command input) {
    if (state != State::RUNNING || !model->command(input)) return false;
    inputs.inputs.push_back({ticks, input});
    return true;
}

void TovrinSession::take_checkpoint() {
    const TovrinRunner& runner = *model;
    const bool on_ground = runner.y == 0.0 && runner.slide_time == 0.0;
    if (runner.time - last_sample < SNAPSHOT_INTERVAL || !on_ground || close_to_hazard()) return;
    checkpoints.push_back(runner.checkpoint());
    while (checkpoints.size() >= 2 && runner.time - checkpoints[1].time > CHECKPOINT_KEEP_SECONDS) {
        checkpoints.pop_front();
    }
    last_sample = runner.time;
}

bool TovrinSession::close_to_hazard() const {
    for (const TovrinEncounter& e : model->track) {
        if (!e.done && !e.is_pickup() && std::fabs(e.at - model->distance) < HAZARD_CLEARANCE) return true;
    }
    return false;
}

void TovrinSession::pause() {
    if (state == State::RUNNING) state = State::PAUSED;
}

void TovrinSession::resume() {
    if (state == State::PAUSED) state = State::RUNNING;
}

bool TovrinSession::eligible() const {
    return !assisted && (practice || profile.stopwatches() >= 1) && !checkpoints.empty();
}

const TovrinCheckpoint& TovrinSession::rewind_target() const {
    const double latest = model->time - REWIND_SECONDS;
    for (auto it = checkpoints.rbegin(); it != checkpoints.rend(); ++it) {
        if (it->time <= latest) return *it;
    }
    return checkpoints.front();
}

bool TovrinSession::rewind() {
    if (state != State::SECOND_CHANCE || !eligible()) return false;
    if (!practice && !profile.spend_rewind(run_id)) {
        error = STOPWATCH_ERROR;
        return false;
    }
    assisted = true;
    const TovrinCheckpoint& target = rewind_target();
    inputs.rewind = RunInputs::Rewind{ticks, std::llround(target.time / TovrinRunner::TICK_SECONDS), is_timebreaker()};
    model->restore(target, is_timebreaker());
    error.clear();
    state = State::REWIND;
    return true;
}

void TovrinSession::continue_after_rewind() {
    if (state != State::REWIND) return;
    if (practice) time_shift_left = TIME_SHIFT_SECONDS;
    state = State::RUNNING;
}

int TovrinSession::momentum_water() const {
    if (!practice) return 0;
    return std::min(MOMENTUM_CAP, static_cast<int>(std::floor(furthest_clean / MOMENTUM_METERS)) * MOMENTUM_WATER);
}

void TovrinSession::finish() {
    if (state != State::RUNNING && state != State::PAUSED && state != State::SECOND_CHANCE && state != State::RESULTS) {
        return;
    }
    const TovrinRunner& runner = *model;
    if (practice) {
        saved = profile.settle_practice(run_id, runner.water + momentum_water());
    } else {
        const auto score = static_cast<std::int64_t>(runner.score);
        if (state != State::RESULTS) {
            previous_best = profile.ranked_best(assisted);
            new_record = score > previous_best;
            inputs.ending = runner.crash != 0 ? RunInputs::Ending::CRASH : RunInputs::Ending::PLAYER;
            inputs.end_tick = ticks;
        }
        const auto duration_ms = static_cast<std::int64_t>(std::llround(runner.time * 1000.0));
        saved = profile.settle(run_id, static_cast<std::size_t>(runner.water), score, assisted, duration_ms,
                               runner.course.seed_value, runner.ranked_rules(), inputs.text());
    }
    if (saved) {
        error.clear();
    } else {
        error = SAVE_ERROR;
        ++failed_saves;
    }
    state = State::RESULTS;
}

void TovrinSession::home() { state = State::HOME; }

bool TovrinSession::is_timebreaker() const { return profile.selected_hero() == TIMEBREAKER; }

}  // namespace solvane
