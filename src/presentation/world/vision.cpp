/*
 * Owns a fullscreen overlay whose shader is loaded once, then driven by an amount and a motion
 * flag. Zero or less hides it.
 */
#include "presentation/world/vision.h"

#include "platform/window/asset_paths.h"

namespace solvane {

TovrinVision::TovrinVision(std::shared_ptr<const ShaderSource> shader) {
    overlay_.material = std::make_shared<Material>();
    overlay_.material->shader = std::move(shader);
    overlay_.visible = false;
}

std::shared_ptr<const ShaderSource> TovrinVision::load_shader(std::string& error) {
    const std::string path = asset_path(SHADER);
    if (path.empty()) {
        error = std::string("missing asset ") + SHADER;
        return nullptr;
    }
    return ShaderSource::load_fragment(path, error);
}

std::unique_ptr<TovrinVision> TovrinVision::from_assets(std::string& error) {
    // A failed load still gives an object, with a null shader; the caller learns of it from the
    // error text.
    return std::make_unique<TovrinVision>(load_shader(error));
}

void TovrinVision::update_haze(double amount, bool reduced) {
    overlay_.visible = amount > 0.0;
    // The uniforms keep their last values while hidden.
    if (amount <= 0.0) return;
    overlay_.material->uniforms["amount"] = float(amount);
    overlay_.material->uniforms["reduced_motion"] = reduced;
}

}  // namespace solvane
