// Everything the scenes of one GL context share: the toolkit's meshes and materials, the
// authored model data, the kombi and power-up models, the runner bodies and the guardian's
// helmet. The composition root makes one after the renderer and drops it before, so no mesh
// or material outlives the context that drew it; builders are handed it rather than finding it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gfx/material.h"
#include "platform/gfx/model.h"
#include "platform/gfx/node.h"
#include "presentation/road/kombi_art.h"
#include "presentation/road/power_art.h"
#include "presentation/world/art.h"
#include "presentation/world/v1_models.h"

namespace solvane {

class TovrinAssets {
public:
    static constexpr const char* HELMET = "guardian-helmet.obj";
    static constexpr const char* CLOTHING_SHADER = "clothing.glsl";

    // Without a root the files are found where the platform finds them; tests name a folder.
    explicit TovrinAssets(std::string asset_root = {});
    TovrinAssets(const TovrinAssets&) = delete;
    TovrinAssets& operator=(const TovrinAssets&) = delete;

    TovrinArt& art() { return art_; }
    V1Models& models() { return models_; }
    TovrinPowerArt& power() { return power_; }
    TovrinKombiArt& kombis() { return kombis_; }

    // A rigged model read once per path; a file that failed is read again by the next caller.
    std::shared_ptr<const ModelData> character_model(const std::string& path, std::string& error);
    // The runner bodies' clothing, or none when the shader cannot be read.
    std::shared_ptr<const ShaderSource> clothing_shader();
    // The helmet shell, read once; a unit ball stands in when the file is missing.
    const MeshRef& helmet();
    // Shared by every untextured batch of the street: the instance colour carries the look.
    const MaterialRef& batch_material() const { return batch_material_; }

private:
    TovrinArt art_;
    V1Models models_;
    TovrinPowerArt power_;
    TovrinKombiArt kombis_;
    std::map<std::string, std::shared_ptr<const ModelData>> character_models_;
    std::shared_ptr<const ShaderSource> clothing_shader_;
    bool clothing_shader_read_ = false;
    MeshRef helmet_;
    MaterialRef batch_material_;
};

}  // namespace solvane
