// Settings and audio: a switch is flipped in a copy of the preferences and saved whole; a slider
// is heard at once and saved once it has stood still for a moment, or at once when the player
// moves on. The larger text is offered once over the home screen, on a phone whose screen would
// show the body text small.
#pragma once

#include <string>

#include "presentation/screens/audio_levels.h"
#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class SettingsScreen final : public Screen {
public:
    explicit SettingsScreen(TovrinShell& shell) : shell_(shell) {}
    void show(const std::string& notice);
    void enter() override;
    bool act(const std::string& id) override;

private:
    TovrinShell& shell_;
    std::string notice_;
};

class AudioSettingsScreen final : public Screen {
public:
    explicit AudioSettingsScreen(TovrinShell& shell) : shell_(shell) {}
    void show(const std::string& notice);
    void enter() override;
    bool act(const std::string& id) override;
    void update(double seconds) override;
    void leave() override { save_levels(); }
    void save_pending() override { save_levels(); }

    // A slider moved: heard at once, saved once it has stood still.
    void move_level(const std::string& key, double level);
    // The levels being moved, into the profile in force; undone and said when it cannot save.
    void save_levels();

private:
    TovrinShell& shell_;
    std::string notice_;
    PendingAudioLevels pending_;
};

class AudioCreditsScreen final : public Screen {
public:
    explicit AudioCreditsScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;

private:
    TovrinShell& shell_;
};

class TextSizeOfferScreen final : public Screen {
public:
    explicit TextSizeOfferScreen(TovrinShell& shell) : shell_(shell) {}
    // Over the home screen of a phone, once a run of the game, while the text is at its default
    // size and the player was never asked; on a screen of this many pixels across at its dpi.
    void viewport(int width, int height) override;
    void enter() override;
    bool act(const std::string& id) override;

private:
    TovrinShell& shell_;
    bool asked_ = false;  // in this run of the game
    int offered_ = 0;
};

}  // namespace solvane
