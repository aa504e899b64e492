/*
 * Carries one run through its states: begin makes the runner, advance plays a tick and on a crash
 * offers a second chance or finishes, and finish settles with the profile. Along the way command
 * and rewind write into the run's record, stamped with the tick count, and finish closes it and
 * hands it over as text. The tick count keeps rising across a rewind, while the runner's time goes
 * back. The runner exists only after begin, so methods that read it need that call first.
 */
#include "application/run_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "content/road_items.h"

namespace solvane {

namespace {

constexpr std::size_t RUN_ID_BYTES = 16;
// Keeps a drawn seed within 31 bits and so never negative, as a negative seed asks begin to draw
// one.
constexpr std::int64_t SEED_MASK = 0x7FFFFFFF;

// A run id of fresh random bytes in lower-case hexadecimal, or the empty text when the source fails.
std::string random_run_id(const RandomBytes& random) {
    std::uint8_t bytes[RUN_ID_BYTES];
    if (!random(bytes, sizeof bytes)) return {};
    char hex[2 * RUN_ID_BYTES + 1];
    // Two digits and a terminator each time; the next byte overwrites the terminator, and the last
    // one takes the extra character of the array.
    for (std::size_t i = 0; i < RUN_ID_BYTES; ++i) std::snprintf(hex + 2 * i, 3, "%02x", bytes[i]);
    return hex;
}

std::uint64_t clock_entropy() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

std::string_view state_name(TovrinSession::State state) {
    // In the order of State's values, which index it.
    static constexpr std::string_view NAMES[] = {"HOME", "RUNNING", "PAUSED", "SECOND_CHANCE", "RESULTS", "REWIND"};
    return NAMES[static_cast<int>(state)];
}

TovrinSession::TovrinSession(SessionProfile& profile, RandomBytes random)
    : profile_(profile), random_(std::move(random)), fallback_(clock_entropy()) {}

void TovrinSession::begin(std::int64_t seed_override, bool timebreaker_practice) {
    run_id_ = random_run_id(random_);
    if (run_id_.empty()) {
        char hex[33];
        std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(fallback_.next()),
                      static_cast<unsigned long long>(fallback_.next()));
        run_id_ = hex;
    }
    std::int64_t seed = seed_override;
    if (seed < 0) {
        std::uint8_t bytes[4];
        // The first byte is the highest: FF 00 00 01 becomes FF000001, and the mask makes it
        // 7F000001.
        const std::uint64_t drawn = random_(bytes, sizeof bytes)
                                        ? (std::uint64_t{bytes[0]} << 24 | std::uint64_t{bytes[1]} << 16 |
                                           std::uint64_t{bytes[2]} << 8 | bytes[3])
                                        : fallback_.next();
        seed = static_cast<std::int64_t>(drawn) & SEED_MASK;
    }
    model_.emplace(seed, TovrinItems::looks());
    state_ = State::RUNNING;
    saved_ = false;
    failed_saves_ = 0;
    new_record_ = false;
    assisted_ = false;
    previous_best_ = 0;
    error_.clear();
    practice_ = timebreaker_practice && is_timebreaker() && profile_.owns(TIMEBREAKER);
    time_shift_left_ = 0.0;
    furthest_clean_ = 0.0;
    last_sample_ = 0.0;
    ticks_ = 0;
    inputs_ = RunInputs{};
    checkpoints_.clear();
    // The starting point is a checkpoint too, so rewind_target has one to return even for a crash
    // in the first moments.
    checkpoints_.push_back(model_->checkpoint());
}

void TovrinSession::stage(const Staged& standing) {
    saved_ = standing.saved.value_or(saved_);
    failed_saves_ = standing.failed_saves.value_or(failed_saves_);
    error_ = standing.error.value_or(error_);
    assisted_ = standing.assisted.value_or(assisted_);
    time_shift_left_ = standing.time_shift_left.value_or(time_shift_left_);
    furthest_clean_ = standing.furthest_clean.value_or(furthest_clean_);
}

void TovrinSession::advance(double dt) {
    if (state_ != State::RUNNING) return;
    // Only the part of the tick still covered by the time shift is slowed. With dt 0.1 and 0.05
    // left, half is slowed and the scale is 1 - 0.33 * 0.5 = 0.835. The lower bound on the divisor
    // keeps a dt of zero from dividing by zero.
    const double slowed = std::min(dt, time_shift_left_);
    const double scale = 1 - (1 - TIME_SHIFT_SCALE) * slowed / std::max(dt, 0.0001);
    time_shift_left_ = std::max(0.0, time_shift_left_ - dt);

    model_->tick(dt, scale);
    // Counted before the crash is looked at, so a crash in the tick begun at 899 is recorded at
    // 900.
    ++ticks_;
    if (practice_) furthest_clean_ = std::max(furthest_clean_, model_->clean_distance);

    if (model_->crash != 0) {
        if (eligible()) {
            state_ = State::SECOND_CHANCE;
        } else {
            finish();
        }
        return;
    }
    take_checkpoint();
}

bool TovrinSession::command(Command input) {
    if (state_ != State::RUNNING || !model_->command(input)) return false;
    // Only commands the runner took are recorded, which lets the replay refuse a run as soon as
    // one is not taken.
    inputs_.inputs.push_back({ticks_, input});
    return true;
}

void TovrinSession::take_checkpoint() {
    const TovrinRunner& runner = *model_;
    const bool on_ground = runner.y == 0.0 && runner.slide_time == 0.0;
    if (runner.time - last_sample_ < SNAPSHOT_INTERVAL || !on_ground || close_to_hazard()) return;
    checkpoints_.push_back(runner.checkpoint());
    // Drops the front only while the next one is itself too old. At time 10 that means earlier
    // than 5.2, so one older checkpoint stays even when jumps or hazards left a long gap between
    // samples.
    while (checkpoints_.size() >= 2 && runner.time - checkpoints_[1].time > CHECKPOINT_KEEP_SECONDS) {
        checkpoints_.pop_front();
    }
    last_sample_ = runner.time;
}

bool TovrinSession::close_to_hazard() const {
    for (const TovrinEncounter& e : model_->track) {
        // Hazards just behind count as well as those ahead; pickups and encounters already done do
        // not.
        if (!e.done && !e.is_pickup() && std::fabs(e.at - model_->distance) < HAZARD_CLEARANCE) return true;
    }
    return false;
}

void TovrinSession::pause() {
    if (state_ == State::RUNNING) state_ = State::PAUSED;
}

void TovrinSession::resume() {
    if (state_ == State::PAUSED) state_ = State::RUNNING;
}

bool TovrinSession::eligible() const {
    // A rewind sets assisted_, so a run gets one at most, in practice too.
    return !assisted_ && (practice_ || profile_.stopwatches() >= 1) && !checkpoints_.empty();
}

const TovrinCheckpoint& TovrinSession::rewind_target() const {
    const double latest = model_->time - REWIND_SECONDS;
    // Newest first: after a crash at 20.0 it takes the latest checkpoint at or before 17.0. A
    // crash in the first three seconds finds none and gets the oldest.
    for (auto it = checkpoints_.rbegin(); it != checkpoints_.rend(); ++it) {
        if (it->time <= latest) return *it;
    }
    return checkpoints_.front();
}

bool TovrinSession::rewind() {
    if (state_ != State::SECOND_CHANCE || !eligible()) return false;
    // Charged before anything changes. If that fails the state is still SECOND_CHANCE, so the
    // player can try again or finish.
    if (!practice_ && !profile_.spend_rewind(run_id_)) {
        error_ = STOPWATCH_ERROR;
        return false;
    }
    assisted_ = true;
    const TovrinCheckpoint& target = rewind_target();
    inputs_.rewind = RunInputs::Rewind{ticks_, std::llround(target.time / TovrinRunner::TICK_SECONDS), is_timebreaker()};
    model_->restore(target, is_timebreaker());
    error_.clear();
    state_ = State::REWIND;
    return true;
}

void TovrinSession::continue_after_rewind() {
    if (state_ != State::REWIND) return;
    if (practice_) time_shift_left_ = TIME_SHIFT_SECONDS;
    state_ = State::RUNNING;
}

int TovrinSession::momentum_water() const {
    if (!practice_) return 0;
    // Whole stretches count: 500 metres make 3 stretches and 9 water, and from 640 metres the cap
    // of 12 holds.
    return std::min(MOMENTUM_CAP, static_cast<int>(std::floor(furthest_clean_ / MOMENTUM_METERS)) * MOMENTUM_WATER);
}

void TovrinSession::finish() {
    // RESULTS is let through so that a failed save can be tried again under the same run id.
    if (state_ != State::RUNNING && state_ != State::PAUSED && state_ != State::SECOND_CHANCE && state_ != State::RESULTS) {
        return;
    }
    const TovrinRunner& runner = *model_;
    if (practice_) {
        saved_ = profile_.settle_practice(run_id_, runner.water + momentum_water());
    } else {
        const auto score = static_cast<std::int64_t>(runner.score);
        // Set on the first call only: a later one could compare the run with a best it has itself
        // set. The record's end must be in place before its text is taken below.
        if (state_ != State::RESULTS) {
            previous_best_ = profile_.ranked_best(assisted_);
            new_record_ = score > previous_best_;
            inputs_.ending = runner.crash != 0 ? RunInputs::Ending::CRASH : RunInputs::Ending::PLAYER;
            inputs_.end_tick = ticks_;
        }
        const auto duration_ms = static_cast<std::int64_t>(std::llround(runner.time * 1000.0));
        saved_ = profile_.settle(run_id_, static_cast<std::size_t>(runner.water), score, assisted_, duration_ms,
                               runner.course.seed_value, runner.ranked_rules(), inputs_.text());
    }
    if (saved_) {
        error_.clear();
    } else {
        // The state becomes RESULTS even so, with the error set and the failure counted, and
        // calling finish again retries.
        error_ = SAVE_ERROR;
        ++failed_saves_;
    }
    state_ = State::RESULTS;
}

// Works from any state and settles nothing; a run that is to count must be finished first.
void TovrinSession::home() { state_ = State::HOME; }

bool TovrinSession::is_timebreaker() const { return profile_.selected_hero() == TIMEBREAKER; }

}  // namespace solvane
