// The game's one screen-space interface layer, over the street and above the haze: the run HUD,
// the home screen and the kit every menu screen is built from (palette, fonts, labels, stat
// pills, rows, buttons, the overlay frame and two celebrations). A pressed kit button tells the
// action listener the id it was built with.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/ui/box_style.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/containers.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/svg_icon.h"
#include "platform/ui/text_field.h"
#include "platform/ui/tree.h"
#include "content/heroes.h"
#include "domain/runner.h"
#include "infrastructure/local_profile/profile.h"
#include "presentation/dump/screen_dump.h"
#include "presentation/hud/button_look.h"
#include "presentation/hud/wide_layout.h"
#include "presentation/shell/shell_interface.h"
#include "presentation/world/art.h"

namespace solvane {

class LessonSpot;

class TovrinHud final : public ShellInterface {
public:
    static inline const Color GREEN = Color::hex(0x00e639);
    static inline const Color GOLD = Color::hex(0xffd000);
    static inline const Color NIGHT = Color::hex(0x1a1a2e);
    static inline const Color PANEL = Color::hex(0x2a2a3e);
    static inline const Color EDGE = Color::hex(0x57577a);
    static inline const Color TEXT = Color::hex(0xf8f5ff);
    static inline const Color MUTED = Color::hex(0xd4d1ed);
    static inline const Color DISABLED_FILL = Color::hex(0x2a2a3e, 0.55f);  // PANEL, half seen through
    static inline const Color DISABLED_EDGE = Color::hex(0x57577a, 0.6f);
    static inline const Color DISABLED_TEXT = Color::hex(0xd4d1ed, 0.62f);
    static constexpr float DISPLAY_WEIGHT = 650.0f;
    static constexpr float BODY_WEIGHT = 750.0f;
    static constexpr float PLAIN_WEIGHT = 400.0f;  // the face's regular: its lightest default reads too thin
    static constexpr float OUTLINE = 6.0f;           // from a size of 37.5 up
    static constexpr float OUTLINE_PER_SIZE = 0.16f;  // below it, in proportion to the size
    static constexpr float DISPLAY_FROM = 24.0f;  // labels this size and up are set in the display font
    static constexpr float HEART_SIZE = 47.0f;
    static constexpr float BUTTON_MIN_HEIGHT = 48.0f;
    // Enlarged, every button is at least this tall and wide: 48 dp at 150 % on a phone 1080 px
    // and 411 dp wide.
    static constexpr float COMFORTABLE_TARGET = 56.0f;
    static inline const glm::vec2 PAUSE_SIZE{55.0f, 53.0f};

    // The fonts on one glyph atlas, and the heart icon's paths.
    struct Assets {
        std::shared_ptr<GlyphAtlas> atlas;
        std::shared_ptr<Font> display_font;  // DISPLAY at 650
        std::shared_ptr<Font> body_font;     // BODY at 750
        std::shared_ptr<Font> plain_body;    // BODY at its regular weight: text-entry fields
        std::optional<ui::SvgIcon> heart;
    };
    // Whatever cannot be read is left out and named in `problems` (one line each).
    static Assets load_assets(std::string& problems);

    explicit TovrinHud(Assets assets);
    ~TovrinHud() override;

    // Told the action and the click of every kit button pressed.
    using ActionListener = std::function<void(const std::string& id, ClickSound click)>;
    void on_action(ActionListener listener) { action_ = std::move(listener); }

    // The present overlay (none after `clear`), its docked panel, and the column that screens
    // fill: the docked panel's, or the home screen's own (none before either is built).
    ui::Control* menu() { return frame_; }
    const ui::Control* menu() const { return frame_; }
    ui::Column* stack() { return stack_; }
    const ui::Panel* menu_panel() const { return menu_panel_; }

    // The interface as last laid out, for reading: its scale, safe area and focus.
    const ui::Tree& tree() const { return tree_; }
    void lay_out() { tree_.layout(); }
    void focus(ui::Control* control) { tree_.focus(control); }
    // The control of this name anywhere on the layer, shown or not; none when there is none.
    ui::Control* find(const std::string& name) { return tree_.root().find(name); }
    // The control a touch at this point in canvas units reaches.
    ui::Control* hit(glm::vec2 at) { return tree_.hit(at); }
    // The --dump-ui text of the controls, with the scale and safe area filled in from the layer.
    std::string dump(ScreenFacts facts);

    // The kit.
    static ui::BoxStyle style(const Color& color, const Color& edge, float radius, float inset);
    std::unique_ptr<ui::Label> label(std::string_view text, float size, const Color& tint = TovrinArt::PAPER,
                                     bool outline = true) const;
    ui::Row* line(ui::Control& parent, float separation) const;
    ui::Label* pill(ui::Row& row, std::string_view title, std::string_view value, bool large = false) const;
    std::unique_ptr<ui::Button> button(std::string_view text, const std::string& id, bool primary = false,
                                       ButtonAccent accent = ButtonAccent::NONE,
                                       ClickSound click = ClickSound::BUTTON);
    // A text-entry field in the plain face and a check box in the body face, each a touch
    // target as tall as a button.
    std::unique_ptr<ui::TextField> text_field(float size) const;
    std::unique_ptr<ui::CheckBox> check_box(std::string_view text, float size) const;
    void add_button(std::string_view text, const std::string& id, bool primary = false, bool disabled = false);
    // The name of a modal overlay's dimming, beneath which nothing can be reached.
    static constexpr std::string_view SHADE_NAME = "shade";
    void reset_overlay(bool shade);
    void clear();
    void dock(float bottom);
    void fill_header(std::string_view kicker, std::string_view title, std::string_view text);
    void bottom_panel(std::string_view kicker, std::string_view title, std::string_view text);
    // The docked panel stretched over the whole screen less the margins, also when wide.
    void stretch_panel(const ui::Insets& margins);
    // The side column of a wide layout as last laid out, in pixels; none when upright or without an overlay.
    std::optional<ScreenBox> side_column_box() const;
    void record_burst(ui::Label& points, int score);
    void add_trophy();

    // The run HUD, made with the HUD and hidden until a run shows it.
    struct RunControls {
        ui::Column* top = nullptr;
        ui::Label* live_score = nullptr;
        ui::Label* live_water = nullptr;
        ui::Label* live_rewinds = nullptr;
        ui::Button* pause_button = nullptr;
        ui::Label* live_focus = nullptr;
        ui::Label* live_meters = nullptr;
        ui::Label* live_haze = nullptr;
        ui::Panel* power_badge = nullptr;
        ui::Label* power_text = nullptr;
        ui::ProgressBar* power_bar = nullptr;
        ui::Column* encounters = nullptr;
        ui::Label* detail = nullptr;
        ui::Label* tip = nullptr;
        ui::Panel* lesson = nullptr;  // the first-meeting card shown, or none
    };
    // What the run HUD shows, for reading.
    const RunControls& run_controls() const { return run_; }

    void show_hud(bool shown);
    void clear_encounters();
    void show_encounter(std::string_view item, std::string_view outcome, const Color& tint);
    // The first-meeting card near the hero (lesson_card.cpp): one at a time, gone after a few seconds.
    static constexpr double LESSON_SECONDS = 2.5;
    static constexpr float LESSON_TEXT_SIZE = 28.0f;
    bool lesson_shown() const { return run_.lesson != nullptr; }
    void show_lesson(std::string_view item, std::string_view reason);
    void clear_lesson();
    void hud_values(const TovrinRunner& runner, std::int64_t stopwatches, std::string_view tip_text,
                    std::string_view detail_text);
    void show_home(const TovrinProfile& profile, const TovrinHero& hero, bool update_ready = false);

    // Fill and edge of a kit button: its accent's, else green when primary, else the plain ones.
    static std::pair<Color, Color> button_colors(bool primary, ButtonAccent accent);

    // The shell's seam.
    bool handle(const AppEvent& event) override;
    void frame(double seconds) override;
    const DrawList& layer(int width, int height) override;
    // Where the shell's gestures and a script's presses find the controls (hud_lookup.cpp), in pixels.
    ScreenBox pause_box() const override;
    std::optional<float> controls_top() const override;
    std::optional<glm::vec2> control_centre(std::string_view target, bool by_text) override;
    // Presses the shown, enabled button of `id` as a tap would, with the click it carries; false
    // when the screen shows none.
    bool press_shown(std::string_view id);
    void set_safe_area(const ui::Insets& pixels) { safe_area_ = pixels; }
    // The platform's on-screen keyboard and text composition, for the text fields; none is allowed.
    void set_text_input(ui::TextInputHost* host) { tree_.host = host; }
    // The player's text size in percent (text_size.h): the whole canvas is scaled by it, and above
    // 100 % every button is at least COMFORTABLE_TARGET square.
    void set_text_size(int percent);
    int text_size() const { return text_size_; }

private:
    void build_run_hud();
    void build_lesson_spot();
    void restyle_badge(TovrinEncounter::Kind kind);

    ui::Tree tree_;
    std::shared_ptr<Font> display_font_, body_font_, plain_body_;
    ActionListener action_;
    // `root_` lets the pointer through; the overlay's frame, docked panel and column are none
    // while no screen is built.
    ui::Control* root_ = nullptr;
    WideFrame* frame_ = nullptr;  // the present overlay, as the frame that places it
    ui::Panel* menu_panel_ = nullptr;
    ui::Column* stack_ = nullptr;
    RunControls run_;
    TovrinEncounter::Kind shown_power_ = TovrinEncounter::Kind::WATER;  // WATER: none yet
    ui::Insets safe_area_;
    int text_size_ = 100;
    LessonSpot* lesson_spot_ = nullptr;  // where the first-meeting card stands
    std::optional<ui::SvgIcon> heart_;
    TextureRef heart_texture_;  // redrawn in place whenever the canvas scale changes
    float heart_scale_ = 0.0f;
};

}  // namespace solvane
