// The renderer's own GLSL ES 3.00 programs, and the declarations put in front of every
// shader material so that it can use the scene's camera, lights and fog.
#pragma once

#include <string>

namespace solvane::shaders {

extern const char* const MESH_VERTEX;        // standard vertex stage (instanced, optionally skinned)
extern const char* const SURFACE_PRELUDE;    // fragment declarations: inputs, lights, light_surface, apply_fog
extern const char* const STANDARD_FRAGMENT;  // the standard material
extern const char* const DEPTH_FRAGMENT;     // shadow casters
extern const char* const SCREEN_VERTEX;      // one triangle over the whole screen
extern const char* const SKY_FRAGMENT;
extern const char* const PASS_PRELUDE;       // declarations of full-screen passes
extern const char* const PRESENT_FRAGMENT;   // linear picture to the sRGB screen
extern const char* const COPY_FRAGMENT;      // a picture already encoded, as it is
extern const char* const LABEL_VERTEX;
extern const char* const LABEL_FRAGMENT;
extern const char* const INTERFACE_VERTEX;    // the interface's draw list, in pixels
extern const char* const INTERFACE_FRAGMENT;  // boxes, shadows, glyphs, images and plain triangles

// The same program, of either stage, lit the cheaper way: one shadow sample, no highlights, no
// point light, and the sun's angle, the shadow map's coordinates and the fog found per vertex.
// Both stages of one program are made so.
std::string cheap_lighting(const std::string& source);

}  // namespace solvane::shaders
