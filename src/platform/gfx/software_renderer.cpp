/*
 * Lowers the driver's name and searches it for known CPU drivers, so extra words around them do no
 * harm. Table entries must be lower case to match; an empty name counts as a GPU.
 */
#include "platform/gfx/software_renderer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace solvane {

bool is_software_renderer(const std::string& gl_renderer) {
    std::string name = gl_renderer;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    static constexpr std::array<const char*, 5> CPU_DRIVERS = {"llvmpipe", "softpipe", "swiftshader",
                                                               "software rasterizer", "swrast"};
    return std::any_of(CPU_DRIVERS.begin(), CPU_DRIVERS.end(),
                       [&name](const char* driver) { return name.find(driver) != std::string::npos; });
}

}  // namespace solvane
