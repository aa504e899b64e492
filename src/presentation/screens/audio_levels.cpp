/*
 * Keeps moved levels by key until the wait runs out; advance only reports that moment, so the
 * caller must save the merged preferences and then call clear.
 */
#include "presentation/screens/audio_levels.h"

#include <algorithm>
#include <cmath>

namespace solvane {

void PendingAudioLevels::move(const std::string& key, double level) {
    // Clamping alone would let NaN through, so non-finite levels become 0; 1.4 becomes 1.
    levels_[key] = std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 0.0;
    wait_ = SAVE_DELAY;
}

Preferences PendingAudioLevels::merged(const Preferences& saved) const {
    Preferences prefs = saved;
    for (const auto& [key, level] : levels_) prefs.set_level(key, level);
    return prefs;
}

bool PendingAudioLevels::advance(double seconds) {
    // After running out, the wait stays at or below zero, so nothing more is reported until the
    // next move.
    if (wait_ <= 0) return false;
    wait_ -= seconds;
    return wait_ <= 0 && !empty();
}

void PendingAudioLevels::clear() {
    levels_.clear();
    wait_ = 0;
}

}  // namespace solvane
