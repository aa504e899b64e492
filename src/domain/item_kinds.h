// Every kind of encounter as the rules see it, one row a kind: what it is to the runner, the
// box it touches with, what a touch costs or gives, how a runner gets past it and the cue line
// that warns of it. A new kind is a row here; its art and its words live above the domain.
#pragma once

#include <string_view>

#include "domain/encounter.h"

namespace solvane {

enum class ItemRole { PICKUP, POWER_UP, OBSTACLE, RISKY };
// How a runner in its lane gets past it: a lane change always works.
enum class Clearing { DODGE, JUMP, SLIDE };

struct TovrinItemKind {
    TovrinEncounter::Kind kind;
    std::string_view name;  // as log lines name it
    ItemRole role;
    Box box;  // about the item's place on the road
    Clearing clearing = Clearing::DODGE;
    double penalty_rate = 0.0;  // the share of the score a risky item takes
    double power_meters = 0.0;  // how far a power-up lasts
    std::string_view warning;   // the cue line while it comes into view
    std::string_view power_name;
};

const TovrinItemKind& item_kind(TovrinEncounter::Kind kind);

}  // namespace solvane
