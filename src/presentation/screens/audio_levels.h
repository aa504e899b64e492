// Audio levels the player is moving on the audio screen but that are not yet saved. They
// are heard at once (the merged preferences go to the sound) and written once the slider
// has stood still for SAVE_DELAY, so a drag costs one profile write, not one per step.
#pragma once

#include "presentation/screens/settings_rules.h"

#include <map>
#include <string>

namespace solvane {

class PendingAudioLevels {
public:
    static constexpr double SAVE_DELAY = 0.28;

    // Keeps the level (clamped to 0..1) and restarts the wait.
    void move(const std::string& key, double level);
    // The saved preferences with the pending levels laid over them.
    Preferences merged(const Preferences& saved) const;
    // Counts the wait down; true once, when it has just run out with levels pending.
    bool advance(double seconds);
    bool empty() const { return levels_.empty(); }
    // After a save (or an undone one): nothing pending, no wait running.
    void clear();

private:
    std::map<std::string, double> levels_;
    double wait_ = 0;
};

}  // namespace solvane
