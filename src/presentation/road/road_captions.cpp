// The caption rule of foods and risky items: at most one shows at a time, so a name is
// always readable; a risky item goes before any food, and the nearest goes first.
#include "presentation/road/road_object.h"

namespace solvane {
namespace {

enum class CaptionClass { NONE, FOOD, RISK };

// A conductor's reach has no view, but one with an offer (ALCOHOL, DRUG) counts as a risky item.
CaptionClass caption_class(const TovrinEncounter& e) {
    if (e.is_choice()) return CaptionClass::RISK;
    if (e.kind == TovrinEncounter::Kind::FOOD) return CaptionClass::FOOD;
    return CaptionClass::NONE;
}

bool in_window(CaptionClass c, double ahead) {
    const double far = c == CaptionClass::RISK ? TovrinRoadObject::RISK_CAPTION_FAR : TovrinRoadObject::FOOD_CAPTION_FAR;
    return ahead >= TovrinRoadObject::CAPTION_NEAR && ahead <= far;
}

}  // namespace

bool TovrinRoadObject::is_readable_caption(const TovrinEncounter& item, const TovrinRunner& runner, double ahead) {
    const CaptionClass own = caption_class(item);
    if (own == CaptionClass::NONE || item.done || !in_window(own, ahead)) return false;
    for (const TovrinEncounter& other : runner.track) {
        if (other.id == item.id || other.done) continue;
        const CaptionClass theirs = caption_class(other);
        const double their_ahead = other.at - runner.distance;
        if (theirs == CaptionClass::NONE || !in_window(theirs, their_ahead)) continue;
        if (theirs != own) {
            if (theirs == CaptionClass::RISK) return false;  // any risky item silences every food
            continue;
        }
        if (their_ahead < ahead || (their_ahead == ahead && other.id < item.id)) return false;
    }
    return true;
}

}  // namespace solvane
