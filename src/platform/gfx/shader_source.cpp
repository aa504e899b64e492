/*
 * Reads a fragment shader's text with read_asset and names the source after its path; an
 * unreadable file gives null and a message in `error`.
 */
#include "platform/gfx/material.h"
#include "platform/window/asset_paths.h"

namespace solvane {

std::shared_ptr<ShaderSource> ShaderSource::load_fragment(const std::string& path, std::string& error) {
    auto text = read_asset(path);
    if (!text) {
        error = "cannot read shader " + path;
        return nullptr;
    }
    auto source = std::make_shared<ShaderSource>();
    source->name = path;
    source->fragment = std::move(*text);
    return source;
}

}  // namespace solvane
