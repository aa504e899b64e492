// What the player chose, as the profile keeps it under "prefs": the switches, the three volumes,
// the text size and the graphics choice. Each getter falls back to the fresh profile's value for
// anything missing or of the wrong type, so a screen never has to look at the stored form. A
// changed copy is saved whole, and keys this build does not know are carried along untouched.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace solvane {

class Preferences {
public:
    using Document = nlohmann::ordered_json;

    static constexpr std::string_view TEXT_SIZE = "text_size";
    static constexpr std::string_view TEXT_SIZE_OFFERED = "text_size_offered";
    static constexpr std::string_view GRAPHICS = "graphics";
    static constexpr std::string_view REDUCED_AUDIO = "reduced_audio";

    // Nothing stored: every getter gives its default.
    Preferences() = default;
    // Anything but an object reads as nothing stored.
    explicit Preferences(Document stored);

    // A true/false choice ("sound", "haptics", …); its default when unset, false for an unknown key.
    bool on(std::string_view key) const;
    // Whether a true/false choice is stored under the key (a switch the player can flip).
    bool is_switch(std::string_view key) const;
    void set_on(std::string_view key, bool on);

    // A volume in 0..1 ("music_volume", "gameplay_volume", "ui_volume"); its default when unset or not finite.
    double level(std::string_view key) const;
    // Clamped to 0..1; a level that is not a number is silence.
    void set_level(std::string_view key, double level);

    // The stored whole number, whatever it is; nothing when none is stored.
    std::optional<int> text_size() const;
    bool text_size_offered() const;
    // A size the player picked: stored, and the offer of a larger one is spent.
    void choose_text_size(int percent);

    // The stored name of the graphics choice; empty when none is stored.
    std::string graphics() const;
    void set_graphics(std::string_view name);

    // The stored form, for the profile to save.
    const Document& document() const { return stored_; }

    friend bool operator==(const Preferences& a, const Preferences& b) { return a.stored_ == b.stored_; }

private:
    const Document* find(std::string_view key) const;

    Document stored_ = Document::object();
};

}  // namespace solvane
