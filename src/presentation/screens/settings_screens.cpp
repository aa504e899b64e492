// The settings switches, the audio levels with their sliders, and the music credits.
#include "presentation/screens/tovrin_screens.h"

#include "platform/ui/slider.h"
#include "presentation/screens/settings_rules.h"

namespace solvane {

namespace {

constexpr float SLIDER_HEIGHT = 44;

}  // namespace

void TovrinScreens::settings(const TovrinProfile& profile, bool hitbox_on, const std::string& notice) {
    show_panel(settings_view(profile.preferences(), hitbox_on, debug_build, notice, help_line(child_line)));
}

// Does the work of show_panel by hand, because the sliders belong between the header and the
// buttons and the column fills in the order things are added.
void TovrinScreens::audio_settings(const Preferences& prefs, const LevelChanged& level_changed, const std::string& notice) {
    const PanelView panel = audio_view(prefs, notice);
    view.bottom_panel(panel.kicker, panel.title, panel.text);
    for (const VolumeRow& row : volume_rows(prefs)) volume_slider(row, level_changed);
    for (const ScreenButton& button : panel.buttons) add(button);
}

// Adds to the panel's column, so bottom_panel has to run first.
void TovrinScreens::volume_slider(const VolumeRow& row, const LevelChanged& level_changed) {
    ui::Row* heading = view.line(*view.stack(), 9);
    ui::Label* title = heading->adopt(view.label(std::string(row.title), 18, TovrinArt::PAPER, false));
    title->expand_h = true;
    ui::Label* percent = heading->adopt(view.label(volume_percent(row.value), 17, TovrinArt::LIME, false));
    percent->look.wrap = false;
    ui::Slider* slider = view.stack()->add<ui::Slider>();
    slider->minimum = 0;
    slider->maximum = 100;
    slider->step = VOLUME_STEP;
    slider->min_size.y = SLIDER_HEIGHT;
    slider->tooltip = std::string(row.title);
    slider->name = std::string(row.key);
    // Set before on_changed is assigned, so placing the slider at its stored position does not
    // report a level change.
    slider->set_value(static_cast<float>(row.value), false);
    // An owned copy: the callback outlives the row, whose key is only a view. The percent label is
    // held as a bare pointer, so it has to live as long as the slider can change.
    const std::string key(row.key);
    slider->on_changed = [percent, key, level_changed](float value) {
        percent->set_text(volume_percent(value));
        // Back from the slider's scale to the stored one, the reverse of volume_rows: 35 becomes
        // 0.35.
        if (level_changed) level_changed(key, value / 100.0);
    };
}

void TovrinScreens::audio_credits(const std::string& shipped_credits) {
    show_panel(credits_view(shipped_credits, help_line(child_line)));
}

}  // namespace solvane
