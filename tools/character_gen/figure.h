// A complete figure file: the skeleton as joint nodes, its skinned meshes with their
// materials, and every clip, written as one GLB.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mesh_data.h"
#include "skeleton.h"

namespace character_gen {

struct Material {
    std::string name;
    std::uint32_t color;
    float roughness = 0.8f;
    bool glows = false;
};

struct FigureMesh {
    std::string name;
    MeshData mesh;
    // One material for the whole mesh, or a material per triangle (a primitive each).
    int material = 0;
    std::vector<int> triangle_materials;
    // A coarse copy names the mesh it stands in for where the figure is seen small, and how
    // far its surface strays from that mesh's, in metres.
    std::string coarse_copy_of{};
    float gap = 0.0f;
};

struct Figure {
    std::string name;
    Skeleton skeleton;
    std::vector<Material> materials;
    std::vector<FigureMesh> meshes;
};

std::vector<std::uint8_t> figure_glb(const Figure& figure);

}  // namespace character_gen
