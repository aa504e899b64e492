#include <fstream>
#include <sstream>

#include "platform/gfx/material.h"

namespace solvane {

std::shared_ptr<ShaderSource> ShaderSource::load_fragment(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read shader " + path;
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto source = std::make_shared<ShaderSource>();
    source->name = path;
    source->fragment = text.str();
    return source;
}

}  // namespace solvane
