/*
 * Turns a material into a look number: 0 for none, its own number for a shader material, otherwise
 * one found by its drawing settings.
 */
#include "platform/gfx/shared_looks.h"

namespace solvane {

std::uint64_t SharedLooks::number(const MaterialRef& material, FirstSeen& first_seen) {
    if (!material) return 0;
    if (material->shader) return first_seen.number(material);
    const Material& m = *material;
    // A new Material setting that affects drawing must join this key, or materials differing in it
    // would share a number.
    const Key key{m.roughness,
                  m.metalness,
                  m.emission.r,
                  m.emission.g,
                  m.emission.b,
                  m.emission_energy,
                  m.emission_from_texture,
                  first_seen.number(m.texture),
                  m.uv_scale.x,
                  m.uv_scale.y,
                  m.unshaded,
                  m.specular,
                  m.two_sided,
                  m.depth_test,
                  int(m.blend)};
    return looks_.number(key, material);
}

}  // namespace solvane
