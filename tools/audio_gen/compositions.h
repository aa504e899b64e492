// Our two music tracks, composed in code: a warm, unhurried menu loop and an upbeat
// township groove for the run. Each renders to one seamless stereo loop.
#pragma once

#include "synth.h"

extern const char* const MENU_TITLE;
extern const char* const GAMEPLAY_TITLE;

StereoLoop compose_menu();
StereoLoop compose_gameplay();
