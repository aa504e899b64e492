// The authored model data: the street's buildings, skyline and obstacle looks, and the art of
// the foods and risky items. Loaded once and kept as long as the asset context that
// owns them, with the shared meshes, painted materials and sign materials that their parts
// are made of, so the street's batching can merge every part that looks alike.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/gfx/node.h"
#include "presentation/world/v1_model_data.h"

namespace solvane {

class TovrinArt;

class V1Models {
public:
    static constexpr const char* PATH = "assets/v1/";
    static constexpr const char* STREET_FILE = "street.json";
    static constexpr const char* ITEMS_FILE = "items.json";

    static constexpr float SIGN_GLOW = 0.12f;
    static constexpr float TEXTURE_ROUGHNESS = 0.9f;

    // Without a root, assets are found where the platform finds them (beside the game);
    // tests point the root at a folder of their own. Boxes share the toolkit's cube.
    explicit V1Models(TovrinArt& art, std::string root = {});
    V1Models(const V1Models&) = delete;
    V1Models& operator=(const V1Models&) = delete;

    void use_asset_root(std::string root);
    // The path of a file of the asset folder.
    std::string asset_file(std::string_view name) const;

    // Loaded on first use; a file that gave nothing is read again on the next call.
    const V1StreetData& street_data();
    const V1ItemData& item_data();

    // The text in lower case with every byte that is not an ASCII letter, a digit or "_"
    // replaced by "_": the sign's texture is "sign_" + key.
    static std::string sign_key(std::string_view text);

    // Every problem found in the data files so far, each reported once on the console.
    const V1Problems& problems() const { return problems_; }

    // The shared mesh of a primitive type and its arguments (the three.js geometry names).
    MeshRef primitive(const std::string& type, const std::vector<double>& args = {});
    // The shared material of a colour and its options.
    MaterialRef paint(const Color& color, const V1PaintOptions& options = {});
    // A new material showing the texture of that name; callers tint and repeat their own copy.
    MaterialRef texture_material(const std::string& name, glm::vec3 repeat = glm::vec3(1.0f));
    // Shared per sign key: the board drawn on both faces, glowing faintly with its own texture.
    MaterialRef sign_material(std::string_view text);
    MaterialRef flag_material();

    // One part under the parent, turned in x-y-z order; nothing for a descriptor left out.
    MeshInstance* make(Node* parent, const V1Part& part);
    Node* model_tree(Node* parent, const V1ModelNode& node);

private:
    // Adds the problems not seen before and prints each of them once.
    void note(V1Problems found);

    TovrinArt& art_;
    std::string root_;
    std::optional<V1StreetData> street_;
    std::optional<V1ItemData> items_;
    V1Problems problems_;
    std::map<std::string, MeshRef> meshes_;
    std::map<std::string, MaterialRef> paints_;
    std::map<std::string, MaterialRef> signs_;
    std::map<std::string, TextureRef> textures_;
    MaterialRef flag_;
};

}  // namespace solvane
