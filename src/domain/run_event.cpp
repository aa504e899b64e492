/*
 * Maps each event type to its record text by enum position, so names and enumerators must keep one
 * order.
 */
#include "domain/run_event.h"

namespace solvane {

std::string_view event_type_name(EventType type) {
    static constexpr std::string_view NAMES[] = {"water", "food",  "powerup",      "protected",
                                                 "focus_lost", "crash", "hwindi_clear", "clear"};
    return NAMES[static_cast<int>(type)];
}

}  // namespace solvane
