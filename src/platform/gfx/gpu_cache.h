// The renderer's GPU copies of meshes and textures, sent the first time each is drawn and again
// after changed(). Keyed by the CPU object's address; a copy whose object is gone is freed at the
// next sweep, so meshes and textures may be cached for the program's life while their GL objects
// live no longer than the renderer.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/gfx/gpu_resources.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/texture.h"

namespace solvane {

class GpuCache {
public:
    GpuCache();  // needs the current GL context

    const GpuMesh& mesh(const Mesh& mesh);
    GLuint texture(const Texture& texture);
    // How far mipmapped textures are sharpened at a glancing angle (1: not at all), those already
    // sent included; where the driver offers it.
    void set_anisotropy(float most);
    // Frees the copies of meshes and textures that no longer exist.
    void sweep();
    void clear();
    std::size_t meshes() const { return meshes_.size(); }
    std::size_t textures() const { return textures_.size(); }

private:
    template <class Gpu>
    struct Entry {
        std::weak_ptr<const void> owner;
        Gpu gpu;
    };
    template <class Gpu, class Cpu>
    static Entry<Gpu>* find(std::unordered_map<const Cpu*, Entry<Gpu>>& entries, const Cpu& key);

    std::unordered_map<const Mesh*, Entry<GpuMesh>> meshes_;
    std::unordered_map<const Texture*, Entry<GpuTexture>> textures_;
    bool anisotropic_ = false;
    float anisotropy_ = 1.0f;
};

}  // namespace solvane
