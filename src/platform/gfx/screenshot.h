// Writes pictures the renderer read back (RGBA, top row first) as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solvane {

// False with a message in `error` when the file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
               std::string& error);

}  // namespace solvane
