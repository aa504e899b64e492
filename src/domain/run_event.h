// What happened to the runner in one tick, for the shell's cards, sounds and log lines.
#pragma once

#include <string_view>

#include "domain/encounter.h"

namespace solvane {

enum class EventType { WATER, FOOD, POWERUP, PROTECTED, FOCUS_LOST, CRASH, HWINDI_CLEAR, CLEAR };

// The text "type" of an event record: "water", "focus_lost", …
std::string_view event_type_name(EventType type);

struct TovrinEvent {
    EventType type = EventType::WATER;
    int id = 0;
    TovrinEncounter::Kind kind = TovrinEncounter::Kind::WATER;
    // Extras, meaningful only for the types that carry them:
    int variant = 0;                                              // food, protected, focus_lost
    bool substance = false;                                       // protected
    int penalty = 0;                                              // focus_lost
    TovrinEncounter::Hwindi hwindi = TovrinEncounter::Hwindi::NONE;  // focus_lost

    bool operator==(const TovrinEvent& o) const {
        return type == o.type && id == o.id && kind == o.kind && variant == o.variant && substance == o.substance &&
               penalty == o.penalty && hwindi == o.hwindi;
    }
};

}  // namespace solvane
