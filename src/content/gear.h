// The gear a player can buy with water; the profile stores gear only by id.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace solvane {

struct TovrinGearItem {
    std::string_view id;
    std::string_view name;
    std::int64_t price = 0;  // water
};

class TovrinGear {
public:
    static constexpr std::array<TovrinGearItem, 2> ITEMS = {{
        {"hydro_sneakers", "Hydro Sneakers", 350}, {"explorer_pack", "Explorer Pack", 450}}};

    // The item with that id, or nothing.
    static const TovrinGearItem* find(std::string_view id) {
        for (const TovrinGearItem& item : ITEMS) {
            if (item.id == id) return &item;
        }
        return nullptr;
    }
};

}  // namespace solvane
