// Our people: the two runner bodies that five heroes and every pedestrian share, the two
// authored heroes, and the guardian's helmet shell.
#pragma once

#include <string>

#include "figure.h"

namespace character_gen {

Figure runner_body(bool female);
Figure authored_lirae();
Figure authored_veska();
// The helmet shell as Wavefront OBJ text.
std::string guardian_helmet_obj();

}  // namespace character_gen
