// What each kind of risky item on the road is, in one true, short reason for players of about
// 12 to 16: said once to each player, on a card, the first time they meet that kind in a run.
// Medicine is named as misuse, and its cards say that one's own medicine, taken as told, helps.
#pragma once

#include <array>
#include <string_view>

#include "domain/encounter.h"

namespace solvane {

struct RiskLesson {
    std::string_view id;      // kept in the profile once the card was shown
    std::string_view reason;  // the card's text under the item's name
};

class TovrinRiskLessons {
public:
    static const std::array<RiskLesson, 19> ALL;
    // The lesson of a risky item by its kind, its look in the item catalogue and a conductor's
    // offer; none for anything that is not a risky item.
    static const RiskLesson* of(TovrinEncounter::Kind kind, int variant, TovrinEncounter::Hwindi offer);
    // Two rules of the run itself, said once to each player on the same card, where they are first
    // met: the shield, the moment the runner has one, and focus, the first time it grows.
    static constexpr std::string_view SHIELD_NAME = "Shield";
    static constexpr RiskLesson SHIELD = {
        "shield", "A short shield after a rewind or a Sky Jet landing: nothing on the road can hurt you while you blink."};
    static constexpr std::string_view FOCUS_NAME = "Focus";
    static constexpr RiskLesson FOCUS = {
        "focus", "Running clean grows your focus, and focus multiplies your score, up to ×1.25. A risky item resets it."};
    // The line on the results, shown once to each player, on what focus and hazy vision mean.
    static constexpr std::string_view FOCUS_ID = "focus_and_haze";
    static constexpr std::string_view FOCUS_LINE =
        "Focus grows while you run clean and multiplies your score. A risky item resets it to ×1.00 "
        "and brings hazy vision for a few seconds, so the road is harder to read.";
};

}  // namespace solvane
