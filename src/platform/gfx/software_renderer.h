// Whether GL draws on the CPU. There every extra sample of multisampling costs about a whole
// picture's worth of work, so the game leaves it off unless asked.
#pragma once

#include <string>

namespace solvane {

// `gl_renderer` is the GL_RENDERER text: Mesa's llvmpipe and softpipe, SwiftShader (also behind
// ANGLE) and the old software rasteriser count; any other name is taken for a GPU.
bool is_software_renderer(const std::string& gl_renderer);

}  // namespace solvane
