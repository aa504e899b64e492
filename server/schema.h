// The tables the service keeps, created on start when missing.
#pragma once

#include "server/database.h"

namespace solvane::server {

bool create_schema(Database& database);

}  // namespace solvane::server
