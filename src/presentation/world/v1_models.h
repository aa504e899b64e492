// The authored model data: the street's buildings, skyline and obstacle looks, and the item
// catalogue of foods and risky items. Loaded once, kept for the program's lifetime, and
// shared by the street and the road views.
#pragma once

#include <string>
#include <string_view>

#include "domain/encounter.h"
#include "presentation/world/v1_model_data.h"

namespace solvane {

class V1Models {
public:
    static constexpr const char* PATH = "assets/v1/";
    static constexpr const char* STREET_FILE = "street.json";
    static constexpr const char* ITEMS_FILE = "items.json";

    // The folder that holds "assets/" (the game's own folder); set once at start-up.
    static void use_asset_root(std::string root);
    // root + PATH + name.
    static std::string asset_file(std::string_view name);

    // Loaded on first use; a file that gave nothing is read again on the next call.
    static const V1StreetData& street_data();
    static const V1ItemData& item_data();

    // The name on the HUD's cards and the road captions; empty for an entry the catalogue lacks.
    static std::string item_name(TovrinEncounter::Kind kind, int variant);

    // The text in lower case with every byte that is not an ASCII letter, a digit or "_"
    // replaced by "_": the sign's texture is "sign_" + key.
    static std::string sign_key(std::string_view text);

    // Every problem found in the data files so far, each reported once on the console.
    static const V1Problems& problems();
};

}  // namespace solvane
