// How a surface is drawn. A standard material is lit by the scene's lights (or shows its
// colour at full strength when unshaded); a shader material runs its own fragment code
// with named uniforms. Materials are shared by many objects; change one only when every
// user should change with it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gfx/color.h"
#include "platform/gfx/texture.h"

namespace solvane {

// GLSL ES 3.00 sources. The renderer puts its common declarations in front (see shader_library.cpp):
// vertex inputs, camera and light uniforms, and the lighting function `light_surface`.
struct ShaderSource {
    std::string name;
    std::string fragment;  // defines void main(); writes `out_color`
    std::string vertex;    // empty: the standard vertex stage
    // Empty with a message in `error` when the file is missing.
    static std::shared_ptr<ShaderSource> load_fragment(const std::string& path, std::string& error);
};

using UniformValue = std::variant<float, int, bool, glm::vec2, glm::vec3, glm::vec4, Color, TextureRef>;

class Material {
public:
    enum class Blend { OPAQUE, ALPHA };

    Color base_color;
    float roughness = 1.0f;
    float metalness = 0.0f;
    Color emission = Color::hex(0x000000);
    float emission_energy = 0.0f;
    bool emission_from_texture = false;  // the texture, times the emission colour, glows
    TextureRef texture;
    glm::vec2 uv_scale{1.0f, 1.0f};
    bool unshaded = false;
    bool specular = true;
    bool two_sided = false;
    bool depth_test = true;
    Blend blend = Blend::OPAQUE;

    std::shared_ptr<const ShaderSource> shader;  // set: a shader material
    std::map<std::string, UniformValue> uniforms;

    bool transparent() const { return blend == Blend::ALPHA; }
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace solvane
