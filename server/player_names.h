// Player names are unique by how they look, not by their letters: the folded key treats
// case, the look-alikes I, l and 1, O and 0, and the separators "-", "_" and space as one.
#pragma once

#include "server/database.h"

#include <ostream>
#include <string>

namespace solvane::server {

// The key under which a name (ASCII, as the name rules allow) is unique.
std::string folded_name(const std::string& name);

// Gives every named account without a key its key, oldest account first. A name whose key
// another account already holds keeps working as it is, unkeyed, and is reported on `report`
// (at every start while it stands), never merged or renamed. False if the database failed.
bool key_player_names(Database& database, std::ostream& report);

}  // namespace solvane::server
