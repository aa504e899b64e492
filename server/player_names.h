// Player names are unique by how they look, not by their letters: the folded key treats
// case, the look-alikes I, l and 1, O and 0, "rn" and m, "vv" and w, "cl" and d, and the
// separators "-", "_" and space, alone or in a run, as one.
#pragma once

#include "server/database.h"

#include <ostream>
#include <string>

namespace solvane::server {

// The key under which a name (ASCII, as the name rules allow) is unique.
std::string folded_name(const std::string& name);

// Gives every named account the key of its name, oldest account first, also when the fold has
// changed since the key was stored. A name whose key an older account holds keeps working as
// it is, unkeyed, and is reported on `report` (at every start while it stands), never merged
// or renamed. False if the database failed.
bool key_player_names(Database& database, std::ostream& report);

}  // namespace solvane::server
