// Sends meshes and textures to the GPU the first time they are drawn, and again after changed().
#pragma once

#include "platform/gfx/gpu_resources.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/texture.h"

namespace solvane {

GpuMesh& upload_mesh(const Mesh& mesh);
GLuint upload_texture(const Texture& texture);

}  // namespace solvane
