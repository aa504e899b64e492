/*
 * Joins the shell's facts and the control list into one JSON object and returns it as text,
 * indented by one space a level. The hero key is present even without a hero box, as null.
 */
#include "presentation/dump/screen_dump.h"

#include <nlohmann/json.hpp>

#include "presentation/dump/control_dump.h"

namespace solvane {
namespace {

nlohmann::json box(const ui::Rect& r) { return {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}}; }

}  // namespace

// The tree is not const because dump_controls lays it out when that is due.
std::string screen_dump(const ScreenFacts& facts, ui::Tree& tree, std::string_view shade_name) {
    const nlohmann::json dump = {{"screen", std::string(facts.screen)},
                                 {"width", facts.width},
                                 {"height", facts.height},
                                 {"scale", facts.scale},
                                 {"safe", box(facts.safe)},
                                 {"hero", facts.hero ? box(*facts.hero) : nlohmann::json()},
                                 {"controls", dump_controls(tree, shade_name)}};
    return dump.dump(1);
}

}  // namespace solvane
