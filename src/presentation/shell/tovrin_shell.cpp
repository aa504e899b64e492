/*
 * Runs the game's shell: it turns action ids and commands into changes of the session, and keeps
 * the street, sound, HUD and screens in step with the session's state. Ids from the HUD pass
 * through press() and route() to run_action(), and those it does not know go to the router. The
 * session owns the real state, while shown_state_ is the one last put on screen; show_state()
 * brings the second in line with the first. tick() advances the run by a fixed step, frame() moves
 * the picture by real time, and draw() renders the result.
 */
#include "presentation/shell/tovrin_shell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/heroes.h"
#include "presentation/screens/device_prompts.h"
#include "domain/autopilot.h"
#include "domain/geometry.h"
#include "platform/gfx/renderer.h"
#include "presentation/shell/line_format.h"
#include "presentation/world/art.h"

namespace solvane {

// Members are initialised in the order the class declares them, not in the order listed here. hud
// has to come before setup_, since it takes its assets out of the parameter before the rest is
// moved away, and world_ and diagnostic_on_ have to come after setup_, since they read it.
TovrinShell::TovrinShell(TovrinAssets& assets, ShellServices services, ShellSetup setup)
    : hud(std::move(setup.hud_assets)),
      services_(std::move(services)),
      setup_(std::move(setup)),
      assets_(assets),
      world_(assets_, setup_.caption_font, setup_.haze_shader),
      diagnostic_on_(setup_.diagnostic) {
    // Comes before show_home() below, which opens one of the screens registered here.
    register_screens();
    traced = setup_.traced;
    screens.handheld = setup_.handheld;
    screens.child_line = setup_.child_line;
    hud.on_action([this](const std::string& id, ClickSound click) { press(id, click); });
    // The online client was made first: the account it restored decides which profile loads.
    use_account(services_.online.account_id());
    services_.online.on_signed_in([this](const std::string& account_id) { use_account(account_id); });
    services_.online.on_changed([this] { update_online_screen(); });
    services_.online.on_rankings_changed([this] {
        if (screen() == ScreenId::LEADERBOARD) update_online_screen();
    });
    // Without a mixer sfx_ stays empty, which is why its uses elsewhere are guarded.
    if (setup_.mixer) {
        sfx_.emplace(*setup_.mixer, setup_.audio_folder);
        // use_account() has already run above, but sfx_ was still empty then, so the profile's
        // sound settings are applied here.
        sfx_->configure(profile_->preferences());
    }
    services_.distribution.update_found = [this] {
        if (screen() == ScreenId::HOME) open_screen(ScreenId::HOME);
    };
    build_effects();
    show_home();
    refresh_distribution();
    trace("BOOT");
}

TovrinShell::~TovrinShell() {
    // The online client and the checker outlive the shell; nothing may call back into it.
    services_.online.on_signed_in(nullptr);
    services_.online.on_changed(nullptr);
    services_.online.on_rankings_changed(nullptr);
    // The client was given a plain pointer to the ledger that ledger_ owns, so it is taken back
    // before the members are destroyed.
    services_.online.attach_ledger(nullptr);
    services_.distribution.update_found = nullptr;
}

// Puts another player's profile in force, the guest's when `owner` is empty. Profile, session and
// ledger are built as a new set beside the old one and swapped in together, so the early return
// for a refused id leaves the current set untouched.
void TovrinShell::use_account(const std::string& owner) {
    if (profile_) save_pending();  // into the profile being left
    std::string path = TovrinProfile::guest_path(services_.data_folder);
    if (!owner.empty()) {
        const auto member = TovrinProfile::member_path(services_.data_folder, owner);
        if (!member) return;  // not an account id: never a file name
        path = *member;
    }
    // Session and ledger are both built on this heap object; moving the unique_ptr into profile_
    // later does not change its address.
    auto profile = std::make_unique<TovrinProfile>(services_.files, services_.random, services_.clock, path);
    profile->load_local();
    if (services_.saves_in_memory_only) profile->keep_in_memory_only();
    auto session = std::make_unique<TovrinSession>(
        *profile, [&random = services_.random](std::uint8_t* out, std::size_t count) { return random.fill(out, count); });
    auto ledger = std::make_unique<ProfileRunLedger>(*profile);
    // Attached before the old ledger is released two lines down, so the client is never left with
    // a pointer to a destroyed one.
    services_.online.attach_ledger(ledger.get());
    // The old session and ledger go first and the old profile last, because both were built on
    // that profile.
    session_ = std::move(session);
    ledger_ = std::move(ledger);
    profile_ = std::move(profile);
    // A guest run is handed over only to a signed-in account, and cleared once queued so that a
    // later change of account cannot queue it again.
    if (!owner.empty() && !guest_entry_.empty()) {
        profile_->queue_carried_run(guest_entry_);
        guest_entry_ = {};
    }
    if (sfx_) sfx_->configure(profile_->preferences());
    apply_text_size();
}

bool TovrinShell::pref(const char* key) const { return profile_->preference_on(key); }

void TovrinShell::sound_scene(TovrinSound::Scene scene) {
    if (sfx_) sfx_->set_scene(scene);
}

void TovrinShell::configure_sound(const Preferences& prefs) {
    if (sfx_) sfx_->configure(prefs);
}

void TovrinShell::play_sound(std::string_view cue) {
    if (sfx_) sfx_->game_sound(cue, pref("sound"));
}

// The `traced` callback gets the message in every build; standard output gets it only where NDEBUG
// is not defined.
void TovrinShell::trace(const std::string& message) {
    if (traced) traced(message);
#ifndef NDEBUG
    std::printf("TOVRIN_RUN %s\n", message.c_str());
    std::fflush(stdout);
#endif
}

// The style is reset only when the hero differs from the one on the street, but gear is applied on
// each call, as it can change while the hero stays the same.
void TovrinShell::load_hero(const std::string& id) {
    TovrinHeroRig& hero = *world_.street.hero;
    if (hero.clothes.id != id) hero.reset_style(TovrinHeroes::lookup(id));
    hero.apply_gear(profile_->has_gear("explorer_pack"), profile_->has_gear("hydro_sneakers"));
}

void TovrinShell::show_home() {
    session_->home();
    menu_gesture_.release();
    // Set by hand, because show_state() opens nothing for HOME.
    shown_state_ = State::HOME;
    drop_guest_entry();  // a run carried to sign-up is dropped by going home
    world_.vision.update_haze(0.0, false);
    discard_objects();
    world_.street.course_shift = 0.0;
    world_.street.layout(0.0);
    load_hero(profile_->selected_hero());
    router_.open(ScreenId::HOME);
}

void TovrinShell::start_run(bool practice) {
    run_gesture_.reset_touch();
    // With a first seed of 100 the runs get 100, 101, 102 and so on, which makes a series
    // repeatable; a negative first seed passes -1 for every run.
    const std::int64_t seed = setup_.first_seed >= 0 ? setup_.first_seed + runs_started_ : -1;
    ++runs_started_;
    session_->begin(seed, practice);
    const TovrinRunner& runner = *session_->model();
    TovrinStreet& street = world_.street;
    // Read from the course, since the local seed may be -1. The last digit picks one of ten shifts
    // 26 apart: seed 37 gives 7, so 182. The remainder is taken before the cast, so a large 64-bit
    // seed is not cut short.
    street.course_shift = 26.0 * positive_mod(int(runner.course.seed_value % 10), 10);
    if (sfx_) sfx_->start_run();
    discard_objects();
    street.layout(0.0);
    load_hero(profile_->selected_hero());
    street.hero->reset_motion();
    street.follow(runner, 1.0, true, diagnostic_on_);  // a whole second of smoothing: the camera jumps
    router_.show_without_object(ScreenId::RUN);
    // Records the new state as already shown, so the next tick() does not take it for a change.
    shown_state_ = session_->state();
    pilot_wait_ = 0.0;
    hud.clear();
    hud.clear_encounters();
    hud.show_hud(true);
    pending_message_.clear();
    current_tip_ = session_->practice() ? "Practice · One free rewind · Rankings off"
                                      : device_prompt("Swipe sideways to switch lanes", screens.handheld);
    message_time_ = START_TIP_SECONDS;
    last_cue_ = -1;
    meetings_.reset();
    touches_.clear();
    trace(format_line("RUN %s seed=%lld", profile_->selected_hero().c_str(), static_cast<long long>(runner.course.seed_value)));
}

// Touches, keys and the autopilot all send their commands through here. A command the session
// refuses leaves no log line and makes no sound.
bool TovrinShell::command(Command input) {
    if (!session_->command(input)) return false;
    const TovrinRunner& runner = *session_->model();
    trace(format_line("INPUT %s %.2f", std::string(command_name(input)).c_str(), runner.distance));
    if (input == Command::JUMP) play_sound("jump");
    if (input == Command::SLIDE) play_sound("slide");
    return true;
}

void TovrinShell::press(const std::string& id, ClickSound click) {
    if (changing_account_) return;  // nothing may change under an account reply
    if (const std::string_view cue = click_cue(click); !cue.empty()) play_sound(cue);
    route(id);
}

// run_action() returns true for any id it knows, even when it declines to act, so the router never
// sees a run action that was turned down.
void TovrinShell::route(const std::string& id) {
    if (!run_action(id)) router_.act(id);
}

// The actions of the run itself: starting, pausing, resuming, ending and rewinding it.
bool TovrinShell::run_action(const std::string& id) {
    if (id == "play") {
        start_run();
    } else if (id == "pause") {
        session_->pause();
        show_state();
    } else if (id == "resume") {
        session_->resume();
        show_state();
    } else if (id == "end") {
        session_->finish();
        show_state();
    } else if (id == "rewind") {
        // Kept before the rewind moves the runner back: frame_run() slides the street from this
        // distance to the restored one.
        prior_distance_ = session_->model() ? session_->model()->distance : 0.0;
        if (session_->rewind()) {
            hud.clear_encounters();
            // Has to follow the rewind, since it compares the touches with the restored track.
            drop_undone_touches();
            rewind_time_ = REWIND_ANIMATION_SECONDS;
            discard_objects();
            play_sound("rewind");
            buzz(REWIND_BUZZ_MS);
            const TovrinRunner& runner = *session_->model();
            trace(format_line("REWIND %.2f -> %.2f remaining=%lld water=%d", prior_distance_, runner.distance,
                         static_cast<long long>(profile_->stopwatches()), runner.water));
        }
        // Called even when the rewind was refused, which opens the screen of the unchanged state
        // again.
        show_state();
    } else if (id == "veska_practice") {
        const ScreenId shown = screen();
        // Results that could not be saved do not count, so a practice run cannot replace them.
        const bool from_here = shown == ScreenId::HOME || (shown == ScreenId::RESULTS && session_->saved());
        if (from_here && profile_->selected_hero() == TovrinSession::TIMEBREAKER) start_run(true);
    } else {
        return false;
    }
    return true;
}

// Shows whatever state the session is in now. The previous one is kept to tell a run that has just
// ended from results shown again, and a run resumed after a rewind from one resumed after a pause.
void TovrinShell::show_state() {
    const State previous = shown_state_;
    shown_state_ = session_->state();
    if (shown_state_ != State::RUNNING) run_gesture_.reset_touch();
    pilot_wait_ = 0.0;
    switch (shown_state_) {
        case State::PAUSED: router_.open(ScreenId::PAUSED); break;
        case State::SECOND_CHANCE: router_.open(ScreenId::SECOND_CHANCE); break;
        case State::REWIND: router_.open(ScreenId::REWIND); break;
        case State::RESULTS: end_run(previous != State::RESULTS); break;
        case State::RUNNING:
            router_.show_without_object(ScreenId::RUN);
            sound_scene(TovrinSound::Scene::RUN);
            hud.clear();
            if (previous == State::REWIND) play_sound("rewind_end");
            break;
        case State::HOME: break;
    }
}

// What the end of a run settles beside the results it shows: the sound, the log line, the lesson
// the recap has taught and the sync of the saved run.
void TovrinShell::end_run(bool just_ended) {
    hud.show_hud(false);
    // Only a fresh ending restarts the hero's result animation; showing the same results again
    // lets it go on.
    if (just_ended) veska_result_time_ = 0.0;
    world_.vision.update_haze(0.0, false);
    if (sfx_) sfx_->show_results(session_->new_record(), session_->saved());
    const TovrinRunner& runner = *session_->model();
    trace(format_line("RESULT %d %d %s %lld %lld", int(runner.distance), runner.water,
                      session_->saved() ? "saved" : "error", static_cast<long long>(profile_->water()),
                      static_cast<long long>(profile_->stopwatches())));
    // Opened before results_shown(), which marks the focus lesson as seen: run_recap() reports
    // that lesson as still new only until then.
    router_.open(ScreenId::RESULTS);
    if (session_->saved()) results_shown();
    // Practice runs are never the reason for a sync.
    if (session_->saved() && !session_->practice()) services_.online.sync();
}

// One fixed step of the run. The autopilot's command goes in before the step so that it counts in
// it, and the step's events are handled before any change of state is shown.
void TovrinShell::tick() {
    if (session_->state() != State::RUNNING) {
        pilot_tick();
        return;
    }
    if (setup_.autopilot) {
        if (const auto input = Autopilot().decide(*session_->model())) command(*input);
    }
    session_->advance(TovrinRunner::TICK_SECONDS);
    message_time_ = std::max(0.0, message_time_ - TovrinRunner::TICK_SECONDS);
    spark_time_ = std::max(0.0, spark_time_ - TovrinRunner::TICK_SECONDS);
    for (const TovrinEvent& e : session_->model()->events) handle_event(e);
    offer_lesson();
    if (session_->state() != shown_state_) show_state();
}

// Under the autopilot a crash is looked at for a moment, the Second Chance taken and, after the
// results, the next run begun.
void TovrinShell::pilot_tick() {
    if (!setup_.autopilot) return;
    const State state = session_->state();
    if (state != State::SECOND_CHANCE && state != State::RESULTS) return;
    // Counts up over ticks; show_state() and start_run() set it back to zero, so each stop gets
    // its full pause.
    pilot_wait_ += TovrinRunner::TICK_SECONDS;
    if (pilot_wait_ < PILOT_PAUSE_SECONDS) return;
    if (state == State::RESULTS) {
        action("play");
        return;
    }
    action("rewind");
    // If the rewind was refused the state has not changed, and without this the autopilot would
    // wait and ask again for ever.
    if (session_->state() == State::SECOND_CHANCE) action("end");
}

void TovrinShell::frame(double seconds) {
    if (services_.online.sync_due()) services_.online.sync();
    if (session_->state() == State::HOME) frame_home(seconds);
    else frame_run(seconds);
    if (sfx_) sfx_->update(seconds);
    router_.update(seconds);
    // Values are sent in every state but home, so the HUD also stays current while paused.
    if (session_->state() != State::HOME && session_->model()) {
        run_tip = tip_line();
        hud.hud_values(*session_->model(), profile_->stopwatches(), run_tip, diagnostic_line(seconds));
    }
    hud.frame(seconds);
}

void TovrinShell::frame_home(double seconds) {
    distribution_tick_ += seconds;
    if (distribution_tick_ >= DISTRIBUTION_SECONDS) {
        distribution_tick_ = 0.0;
        refresh_distribution();
    }
    idle_time_ += seconds;
    const ScreenId shown = screen();
    const bool shop = shown == ScreenId::SHOP || shown == ScreenId::SALES;
    // The factor grows with the frame's length and stops at 1: a frame of 0.02 s gives 0.14, and
    // one of 0.2 s gives 1 instead of 1.4.
    world_.street.showcase(idle_time_, std::min(seconds * 7.0, 1.0), shop, seconds,
                           shown == ScreenId::HEROES || shown == ScreenId::SHOP, shown == ScreenId::HOME);
    world_.street.hero->veska_visual("showcase", idle_time_, pref("steady_camera"));
}

void TovrinShell::frame_run(double seconds) {
    const State state = session_->state();
    if (state == State::PAUSED) return;  // the scene stays as it was
    TovrinStreet& street = world_.street;
    TovrinHeroRig& hero = *street.hero;
    const bool steady = pref("steady_camera");
    // On the results the haze is left alone, as end_run() has already cleared it.
    if (state != State::RESULTS) {
        const double haze = session_->model()->haze_amount();
        world_.vision.update_haze(haze, steady);
        if (sfx_) sfx_->set_impairment(haze);
    }
    if (state == State::REWIND) {
        rewind_time_ -= seconds;
        const double left = std::clamp(rewind_time_ / REWIND_ANIMATION_SECONDS, 0.0, 1.0);
        const TovrinRunner& restored = *session_->model();
        // The model is already at the restored distance; only the picture travels back. From 500
        // to 440, `left` falls from 1 to 0, so halfway through the street stands at 470.
        street.layout(restored.distance + (prior_distance_ - restored.distance) * left);
        hero.pose(&restored, restored.time, seconds, false, false);
        hero.veska_visual("rewind", REWIND_ANIMATION_SECONDS - rewind_time_, steady);
        if (rewind_time_ <= 0.0) {
            session_->continue_after_rewind();
            show_state();
        }
    }
    const TovrinRunner& runner = *session_->model();
    // Asks the session again instead of using `state`: a rewind that finished just above is now
    // RUNNING, and is drawn as a run in this same frame.
    if (session_->state() == State::RUNNING) {
        street.layout(runner.distance);
        street.follow(runner, seconds, steady, diagnostic_on_);
        hero.pose(&runner, runner.time, seconds, true, false);
        hero.veska_visual("running", runner.time, steady || runner.haze_amount() > 0);
        world_.road_views.draw_track(runner, diagnostic_on_, pref("strong_cues"));
        draw_spark();
    } else if (state == State::SECOND_CHANCE || state == State::RESULTS) {
        hero.pose(&runner, runner.time, seconds, false, false);
        if (state == State::RESULTS) {
            veska_result_time_ += seconds;
            // A record takes precedence over a victory, which is a run with no crash; any other
            // ending gets an empty phase.
            const char* phase = session_->new_record() ? "record" : runner.crash == 0 ? "victory" : "";
            hero.veska_visual(phase, veska_result_time_, steady);
        } else {
            hero.veska_visual("", 0.0, true);
        }
        world_.road_views.draw_track(runner, diagnostic_on_, pref("strong_cues"));
    }
}


void TovrinShell::draw(Renderer& renderer, int width, int height, double time,
                       const std::vector<const Label*>& overlay) {
    // The scene keeps only a pointer to the layer, so it is fetched anew for each draw, before
    // render() reads it.
    world_.scene.interface_layer = &hud.layer(width, height);
    frame_view(width, height);
    renderer.render(world_.scene, width, height, time, overlay);
}


}  // namespace solvane
