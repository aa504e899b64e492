// The game's root object. It holds the profile in force and the run session on it, the one
// world and the sound, plays runs on the fixed 60 Hz tick, keeps the world in step with the
// session every frame and shows what belongs to each session state. The game loop drives it as
// handle(event), tick(), frame(seconds) and draw(); all but draw work without a window or a GL
// context, so tests drive a whole shell directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "application/run_session.h"
#include "infrastructure/distribution.h"
#include "infrastructure/local_profile/profile.h"
#include "infrastructure/online/profile_run_ledger.h"
#include "infrastructure/online/solvane_online.h"
#include "platform/audio/mixer.h"
#include "platform/device/vibration.h"
#include "platform/device/web_browser.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"
#include "platform/window/app_presence.h"
#include "platform/window/window.h"
#include "presentation/shell/game_loop.h"
#include "presentation/shell/gesture.h"
#include "presentation/shell/first_meetings.h"
#include "presentation/shell/gesture_menu.h"
#include "platform/device/clipboard.h"
#include "platform/device/sharing.h"
#include "presentation/hud/tovrin_hud.h"
#include "presentation/screens/tovrin_screens.h"
#include "presentation/shell/screen_id.h"
#include "presentation/shell/screen_router.h"
#include "presentation/sound/tovrin_sound.h"
#include "presentation/world/tovrin_world.h"

namespace solvane {

class Renderer;

// The challenger of the link last opened, with the rank the server gave (none yet or none at
// all); the leaderboard shows it until the player turns to another board.
struct Challenger {
    std::string alias;
    std::optional<ChallengeRank> rank;
};

// What the composition root hands the shell; all of it outlives the shell.
struct ShellServices {
    Files& files;
    std::string data_folder;  // where the profiles live
    SecureRandom& random;
    const Clock& clock;
    SolvaneOnline& online;
    TovrinDistribution& distribution;
    Clipboard* clipboard = nullptr;  // none: nothing can be copied (the challenge, the Runner ID, an enquiry)
    WebBrowser* browser = nullptr;   // none: no page can be opened (the download page of an update)
    Sharing* sharing = nullptr;      // none, or none offered: a challenge is copied
    bool saves_in_memory_only = false;  // no folder for the saves: the player is told so
};

// How this shell looks and sounds, and the switches of renders and checks.
struct ShellSetup {
    TovrinHud::Assets hud_assets;                       // no fonts: the interface shows boxes without text
    std::shared_ptr<Font> caption_font;                 // none: road captions left out
    std::shared_ptr<const ShaderSource> haze_shader;    // none: the view stays clear
    Mixer* mixer = nullptr;                             // none: silent
    std::string music_credits;                          // the credits shipped beside the music
    std::string audio_folder;
    bool autopilot = false;         // the bot steers, takes the Second Chance and starts the next run
    std::int64_t first_seed = -1;   // 0 or more: runs play this seed and the ones after it, in order
    bool diagnostic = false;        // the hitbox view from the start
    // Sees every diagnostic line from start-up's "BOOT" on (becomes the shell's `traced`).
    std::function<void(const std::string&)> traced;
    Vibration* vibration = nullptr; // none: no buzz
    bool handheld = false;          // a phone or tablet, where a buzz is felt
    float display_dpi = 0.0f;       // the screen's dots per inch; 0 when unknown (no text size is offered)
    std::string child_line = DEFAULT_CHILD_LINE;  // the free line the screens name; empty: none
};

class TovrinShell final : public LoopApp {
public:
    using State = TovrinSession::State;

    static constexpr double REWIND_ANIMATION_SECONDS = 0.85;
    static constexpr double PILOT_PAUSE_SECONDS = 1.2;  // the autopilot's look at a crash or a result
    static constexpr double DISTRIBUTION_SECONDS = 3.0;
    static constexpr double START_TIP_SECONDS = 1.55;
    static constexpr double SPARK_SECONDS = 0.26;
    static constexpr double LAUNCH_RING_METERS = 12.0;
    static constexpr int POWER_BUZZ_MS = 23, RISK_BUZZ_MS = 34, CRASH_BUZZ_MS = 67, REWIND_BUZZ_MS = 45;
#ifdef NDEBUG
    static constexpr bool DEBUG_BUILD = false;
#else
    static constexpr bool DEBUG_BUILD = true;
#endif

    // The assets must outlive the shell.
    TovrinShell(TovrinAssets& assets, ShellServices services, ShellSetup setup);
    ~TovrinShell() override;
    TovrinShell(const TovrinShell&) = delete;
    TovrinShell& operator=(const TovrinShell&) = delete;

    // The loop's four calls.
    void handle(const AppEvent& event) override;  // shell_input.cpp
    void viewport(int width, int height) override {
        viewport_width_ = float(width);
        router_.viewport(width, height);
    }
    void tick() override;
    void frame(double seconds) override;
    void draw(Renderer& renderer, int width, int height, double time,
              const std::vector<const Label*>& overlay) override;
    std::optional<glm::vec2> control_centre(std::string_view target, bool by_text) override;
    std::optional<std::string> ui_dump(int width, int height) override;  // shell_dump.cpp
    // The camera's lens and shift for the screen's shape and the menus' column (shell_framing.cpp).
    void frame_view(int width, int height);
    bool wants_quit() const override { return quit_; }
    GraphicsChoice graphics_choice() const override;  // shell_screens.cpp

    // The operations other parts of the game call.
    // An action from a key, a script or the game itself: it clicks as a plain button would.
    void action(const std::string& id) { press(id, ClickSound::BUTTON); }
    // A button's action with the click the button makes.
    void press(const std::string& id, ClickSound click);
    void show_home();
    void show_state();
    void start_run(bool practice = false);
    void use_account(const std::string& owner);
    void load_hero(const std::string& id);
    // What the screen shown holds unsaved (audio levels being moved) goes into the profile now.
    void save_pending() { router_.save_pending(); }
    // Redraws the screen that shows online data, if one is shown.
    void update_online_screen();
    // The challenger of a link just opened, whose rank is yet to come; no screen is rebuilt.
    void name_challenger(const std::string& alias);
    // A challenger from a link, with the rank the server gave (none yet or none at all).
    void show_challenge(const std::string& alias, const std::optional<ChallengeRank>& rank);
    const Challenger& challenger() const { return challenger_; }
    // Challenge links (shell_challenges.cpp): at start-up and every 3 s at home.
    void refresh_distribution();
    void fetch_challenge_rank(const std::string& alias, bool assisted);
    const std::optional<ChallengeRank>& challenge_rank() const { return challenger_.rank; }
    bool command(Command input);
    void back();
    void trace(const std::string& message);
    // The run's feedback (shell_feedback.cpp).
    const TovrinEncounter* upcoming() const;
    std::string phase_label() const;
    void buzz(int milliseconds);
    void discard_objects();
    bool spark_shown() const { return spark_->visible; }

    // What the screens work with (shell_screens.cpp).
    // `id` is shown: the screen before it leaves, the new one builds itself.
    void open_screen(ScreenId id);
    // `id` is shown, already built by its caller.
    void note_screen(ScreenId id);
    // An action carried out as if raised, without the click of a button.
    void route(const std::string& id);
    void play_sound(std::string_view cue);
    void sound_scene(TovrinSound::Scene scene);
    Preferences preferences() const;
    void configure_sound(const Preferences& prefs);
    // The sound and the interface of the menus, over whatever the run shows behind them.
    void menu_scene();
    bool store_text_size(int percent);
    void toggle_diagnostic() { diagnostic_on_ = !diagnostic_on_; }
    const std::string& music_credits() const { return setup_.music_credits; }
    bool has_sound_device() const { return setup_.mixer != nullptr; }
    bool handheld_device() const { return setup_.handheld; }
    float display_dpi() const { return setup_.display_dpi; }
    int preview_hero() const { return preview_hero_; }
    void set_preview_hero(int preview);
    const TovrinHero& previewed() const;
    // A finished guest run carried to the account screen by "Join & Rank", queued after sign-in.
    void carry_guest_entry();
    void drop_guest_entry() { guest_entry_ = {}; }
    // While a sign-in or a name change is awaited every action and the back step are ignored.
    bool awaiting_account_reply() const { return changing_account_; }
    void await_account_reply(bool awaiting) { changing_account_ = awaiting; }
    Clipboard* clipboard() { return services_.clipboard; }
    Sharing* sharing() { return services_.sharing; }
    WebBrowser* browser() { return services_.browser; }
    TovrinDistribution& distribution() { return services_.distribution; }

    TovrinProfile& profile() { return *profile_; }
    TovrinSession& session() { return *session_; }
    const TovrinSession& session() const { return *session_; }
    TovrinWorld& world() { return world_; }
    ScreenId screen() const { return router_.shown(); }
    State shown_state() const { return shown_state_; }
    double rewind_time() const { return rewind_time_; }
    bool diagnostic_on() const { return diagnostic_on_; }
    // The risky items the run touched, for its results (shell_lessons.cpp).
    RunRecap run_recap() const;
    SolvaneOnline& online() { return services_.online; }

    // The interface over the world: sees events first, draws after the haze.
    TovrinHud hud;
    TovrinScreens screens{hud, DEBUG_BUILD};
    std::string run_tip;  // the tip line under the run
    // Every diagnostic line as traced, without its prefix; debug builds also print them.
    std::function<void(const std::string&)> traced;

private:
    // The screen object of `id`; none for the run.
    template <class S>
    void add_screen(ScreenId id) {
        if constexpr (!std::is_void_v<S>) router_.add(id, std::make_unique<S>(*this));
    }
    void register_screens();
    bool run_action(const std::string& id);
    bool pref(const char* key) const;
    void handle_pointer(const AppEvent& event);
    void handle_key(const AppEvent& event);
    void handle_event(const TovrinEvent& event);
    void build_effects();
    void show_message(std::string_view message, double seconds);
    std::string tip_line();
    void announce(const TovrinEncounter& cued);
    // The first-meeting cards and the results' recap (shell_lessons.cpp).
    void note_touch(const TovrinEvent& event, std::string name);
    void offer_lesson();
    void show_lesson(const std::string& name, const RiskLesson& lesson, bool risky);
    void drop_undone_touches();
    void results_shown();
    void end_run(bool just_ended);
    // Swipes are named once the player has touched the screen, or always on a phone.
    void note_pointer(const AppEvent& event);
    std::string diagnostic_line(double seconds) const;
    void draw_spark();
    void pilot_tick();
    void frame_home(double seconds);
    void frame_run(double seconds);
    void apply_text_size();

    ShellServices services_;
    ShellSetup setup_;
    TovrinAssets& assets_;
    TovrinWorld world_;
    std::unique_ptr<TovrinProfile> profile_;
    std::unique_ptr<ProfileRunLedger> ledger_;
    std::unique_ptr<TovrinSession> session_;
    std::optional<TovrinSound> sfx_;

    State shown_state_ = State::HOME;
    ScreenRouter router_;
    Challenger challenger_;
    int preview_hero_ = 0;
    double idle_time_ = 0.0;
    double distribution_tick_ = 0.0;
    double rewind_time_ = 0.0;
    double prior_distance_ = 0.0;
    double veska_result_time_ = 0.0;
    bool diagnostic_on_ = false;
    std::int64_t runs_started_ = 0;
    double pilot_wait_ = 0.0;
    AppPresence presence_;
    RunGesture run_gesture_;
    MenuGesture menu_gesture_;
    float viewport_width_ = 1280.0f;  // the loop tells the real width before any event
    bool quit_ = false;
    // The run's feedback: the spark where a bottle was collected, the ring where a Sky Jet took off,
    // the tip line's message and start tip, and the encounter last announced.
    MeshInstance* spark_ = nullptr;
    MeshInstance* rocket_wave_ = nullptr;
    double spark_time_ = 0.0;
    double launch_at_ = 0.0;
    double launch_x_ = 0.0;
    std::string pending_message_;
    double message_time_ = 0.0;
    std::string current_tip_;
    int last_cue_ = -1;
    FirstMeetings meetings_;
    bool risky_card_up_ = false;  // the first-meeting card shown is a risky item's
    std::vector<RiskTouch> touches_;  // the run's risky items touched, for the results
    bool changing_account_ = false;  // a sign-in or name change reply is awaited
    // A finished guest run carried to the account screen by "Join & Rank", queued after sign-in.
    TovrinProfile::CarriedRun guest_entry_;
    // Replies that arrive after the shell is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace solvane
