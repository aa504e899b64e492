// The cue sounds shipped as files: richer takes on the game's generated tones.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

struct CueSound {
    std::string id;
    Samples mono;
};

std::vector<CueSound> compose_cues();
