// What a run gives the player beyond the street itself: the card, cue, buzz, tip message and
// log line of each event of a tick, the encounter cued in the runner's lane and the tip line,
// the collect spark and the Sky Jet's launch ring, and the phase word of the diagnostic line.
#include <cmath>
#include <cstdio>
#include <limits>

#include "content/road_items.h"
#include "domain/item_kinds.h"
#include "presentation/screens/device_prompts.h"
#include "presentation/shell/line_format.h"
#include "presentation/shell/tovrin_shell.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Phase = TovrinEncounter::Phase;
using Hwindi = TovrinEncounter::Hwindi;

const Color FOCUS_LOST_TINT = Color::hex(0xffbaa6);

// Returns an owned string because the %s in the trace lines needs a terminated C string.
std::string name_of(Kind kind) { return std::string(kind_name(kind)); }

bool is_pickup(EventType type) { return type == EventType::WATER || type == EventType::FOOD || type == EventType::POWERUP; }

// What the arm behind a touch holds out: a lost focus says so itself, a shielded touch is
// looked up on the track, whose copy of an arm knows its offer.
Hwindi offer_of(const TovrinEvent& event, const TovrinRunner& runner) {
    if (event.type == EventType::FOCUS_LOST) return event.hwindi;
    if (event.type != EventType::PROTECTED) return Hwindi::NONE;
    // Matched by id, and only among arms; if the encounter is no longer on the track, the item is
    // looked up with no offer.
    for (const TovrinEncounter& e : runner.track)
        if (e.id == event.id && e.is_hwindi_reach()) return e.hwindi;
    return Hwindi::NONE;
}

}  // namespace

// Must run before draw_spark() and discard_objects(), which use these nodes without a null check.
// Both nodes start hidden.
void TovrinShell::build_effects() {
    Node* props = world_.street.props;
    spark_ = assets_.art().ellipsoid(props, glm::vec3(0.0f), glm::vec3(1.0f), TovrinArt::AQUA, true);
    spark_->visible = false;
    rocket_wave_ = assets_.power().ring(props, glm::vec3(0.0f), TovrinPowerArt::tint(Kind::JETPACK));
    rocket_wave_->visible = false;
    // Minus infinity makes the distance since launch infinite, so draw_spark() keeps the ring
    // hidden until a launch sets a real value.
    launch_at_ = -std::numeric_limits<double>::infinity();
}

void TovrinShell::buzz(int milliseconds) {
    if (setup_.vibration && setup_.handheld && pref("haptics")) setup_.vibration->vibrate(milliseconds);
}

// A new message replaces the one before it and restarts the time; nothing is queued. tip_line()
// shows it only while no encounter is cued.
void TovrinShell::show_message(std::string_view message, double seconds) {
    pending_message_ = message;
    message_time_ = seconds;
}

// Needs a live model, which it dereferences at once. The item is looked up before the switch
// because the sound and most of the cards draw on it.
void TovrinShell::handle_event(const TovrinEvent& event) {
    const TovrinRunner& runner = *session_->model();
    const TovrinItem& item = TovrinItems::lookup(event.kind, event.variant, offer_of(event, runner));
    // A pickup plays its item's own sound; every other event plays the sound named after its type.
    play_sound(is_pickup(event.type) ? item.sound : event_type_name(event.type));
    switch (event.type) {
        case EventType::WATER: {
            hud.show_encounter(item.name, item.outcome, TovrinArt::AQUA);
            // The spark starts just above the drawn water with this id. If that view is absent or
            // hidden, the card still shows but no spark is started.
            for (const auto& [id, view] : world_.road_views.visible_objects) {
                if (id != event.id || !view->visible) continue;
                spark_->position = view->position + glm::vec3(0.0f, 0.65f, 0.0f);
                spark_time_ = SPARK_SECONDS;
            }
            trace(format_line("WATER %d count=%d at=%.2f", event.id, runner.water, runner.distance));
            break;
        }
        case EventType::FOOD:
            hud.show_encounter(item.name, item.outcome, TovrinArt::LIME);
            break;
        case EventType::POWERUP:
            hud.show_encounter(item.name, item.outcome, TovrinPowerArt::tint(event.kind));
            if (event.kind == Kind::JETPACK) {
                // Distance and sideways position are kept from the moment of launch, because
                // draw_spark() sizes and places the ring from them while the runner moves on.
                launch_at_ = runner.distance;
                launch_x_ = runner.x;
                show_message(device_prompt("Swipe to follow the sky water", screens.handheld), 2.2);
            }
            buzz(POWER_BUZZ_MS);
            trace(format_line("POWER %s %d m at %.2f", name_of(event.kind).c_str(), int(TovrinRunner::power_meters(event.kind)),
                         runner.distance));
            break;
        case EventType::PROTECTED:
            // A shielded obstacle, and anything during a flight, passes without a word.
            if (event.substance && !runner.power_active(Kind::JETPACK))
                hud.show_encounter(item.name, "Shield blocked the hit", TovrinArt::AQUA);
            break;
        case EventType::FOCUS_LOST: {
            hud.show_encounter(item.name, format_line("−%d points", event.penalty), FOCUS_LOST_TINT);
            note_touch(event, std::string(item.name));
            show_message("Hazy vision · move to a clear lane", 2.1);
            buzz(RISK_BUZZ_MS);
            trace(format_line("FOCUS_RESET %s haze=%.2f at=%.2f", name_of(event.kind).c_str(), runner.haze_time,
                         runner.distance));
            trace(format_line("PENALTY %s -%d score=%d", name_of(event.kind).c_str(), event.penalty, int(runner.score)));
            break;
        }
        case EventType::CRASH:
            buzz(CRASH_BUZZ_MS);
            trace(format_line("CONTACT %s %d %.2f", name_of(event.kind).c_str(), event.id, runner.distance));
            break;
        case EventType::HWINDI_CLEAR: show_message("Good choice. Move away from pressure.", 1.3); break;
        case EventType::CLEAR:
            // Obstacles cleared by dodging are left out of the log; the other kinds leave a line.
            if (item_kind(event.kind).clearing != Clearing::DODGE)
                trace(format_line("CLEAR %s at=%.2f", name_of(event.kind).c_str(), runner.distance));
            break;
    }
}

// Returns the nearest encounter in the runner's lane that is in its cue phase, skipping pickups.
// With two cued at 120 and 95, the one at 95 wins; on a tie the earlier in the track stays. The
// pointer leads into runner.track, so use it before the track changes.
const TovrinEncounter* TovrinShell::upcoming() const {
    const TovrinRunner& runner = *session_->model();
    // Nothing is cued high in the air; cues come back for the descent.
    if (runner.power_active(Kind::JETPACK) && runner.power_remaining() > TovrinRunner::JET_LANDING_METERS)
        return nullptr;
    const TovrinEncounter* cued = nullptr;
    for (const TovrinEncounter& e : runner.track) {
        if (e.lane != runner.lane || e.is_pickup() || e.phase(runner.distance, runner.speed) != Phase::CUE) continue;
        if (!cued || e.at < cued->at) cued = &e;
    }
    return cued;
}

// A cue outranks a timed message, which outranks the Time Shift line. The call is more than a
// query: it announces a cue whose id differs from last_cue_, so repeated calls for the same
// encounter sound and log it once.
std::string TovrinShell::tip_line() {
    const TovrinSession& session = *session_;
    if (session.state() != State::RUNNING) return {};
    if (const TovrinEncounter* cued = upcoming()) {
        if (cued->id != last_cue_) announce(*cued);
        return std::string(device_prompt(cued->warning(), screens.handheld));
    }
    // Time left with no message text means the current tip is shown instead.
    if (message_time_ > 0.0) return pending_message_.empty() ? current_tip_ : pending_message_;
    if (session.time_shift_left() > 0.0) return "Time Shift · Road slowed";
    return {};
}

void TovrinShell::announce(const TovrinEncounter& cued) {
    const TovrinRunner& runner = *session_->model();
    last_cue_ = cued.id;
    meetings_.cued(cued);
    if (cued.is_hwindi_reach()) {
        play_sound("navigate");
        trace(format_line("HWINDI WARNING %s %.2f", std::string(hwindi_name(cued.hwindi)).c_str(),
                     TovrinEncounter::hwindi_seconds(cued.at, runner.distance, runner.speed)));
    } else {
        // Logs the seconds until contact: at 150, distance 120 and speed 15 give 2.00. The floor
        // of 0.1 prevents division by zero when the runner stands still.
        trace(format_line("CUE %s %.2f", name_of(cued.kind).c_str(), (cued.at - runner.distance) / std::max(runner.speed, 0.1)));
    }
}

std::string TovrinShell::diagnostic_line(double seconds) const {
    if (!diagnostic_on_ || !session_->model()) return {};
    const TovrinRunner& runner = *session_->model();
    // Taken from this one frame, not averaged: 0.02 seconds gives 50, and a zero or negative time
    // gives 0.
    const int fps = seconds > 0.0 ? int(std::lround(1.0 / seconds)) : 0;
    return format_line("%s  ·  %d m/s  ·  lane %d  ·  %d FPS", phase_label().c_str(), int(runner.speed), runner.lane, fps);
}

// The first match in track order decides, in any lane, unlike upcoming(). A finished encounter
// counts only if it is the one the runner crashed into.
std::string TovrinShell::phase_label() const {
    const TovrinRunner& runner = *session_->model();
    for (const TovrinEncounter& e : runner.track) {
        if (e.is_pickup()) continue;
        if (e.done && e.id == runner.crash) return "CONTACT";
        const Phase phase = e.phase(runner.distance, runner.speed);
        if (phase == Phase::CUE || phase == Phase::ACTIVE) return std::string(phase_name(phase));
    }
    return "CLEAR";
}

// The spark's time is zeroed as well as its node hidden, because draw_spark() sets visibility from
// the time and would show it again.
void TovrinShell::discard_objects() {
    world_.road_views.discard_objects();
    spark_->visible = false;
    spark_time_ = 0.0;
}

void TovrinShell::draw_spark() {
    const TovrinRunner& runner = *session_->model();
    // Metres run since the launch, not seconds, so the ring grows with the road covered.
    const double age = runner.distance - launch_at_;
    rocket_wave_->visible = runner.power_active(Kind::JETPACK) && age < LAUNCH_RING_METERS;
    if (rocket_wave_->visible) {
        rocket_wave_->position = {float(launch_x_), 0.07f, float(age)};
        // Grows from 0.7 to 5.0 over the ring's length; halfway it is 2.85.
        rocket_wave_->scale = glm::vec3(float(mix(0.7, 5.0, age / LAUNCH_RING_METERS)));
    }
    spark_->visible = spark_time_ > 0.0;
    if (spark_->visible) {
        // Shrinks from 0.45 towards nothing as spark_time_ runs down; with half the time left it
        // is 0.225.
        spark_->scale = glm::vec3(float(spark_time_ / SPARK_SECONDS * 0.45));
        spark_->position.y += 0.015f;
    }
}

}  // namespace solvane
