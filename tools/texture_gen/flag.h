// The street's flag: a community banner of our own, teal and sun-orange with a water drop.
#pragma once

#include "canvas.h"

namespace texture_gen {

Canvas flag_texture();

}  // namespace texture_gen
