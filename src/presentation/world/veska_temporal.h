// The timebreaker's time effects around her figure: a watch-face halo, two afterimages
// streaming behind her while she runs, a ring spreading on the ground during a rewind,
// and a spiral of sparks at the results. All of it hangs on the hero's rig.
#pragma once

#include <array>
#include <string_view>

#include "platform/gfx/node.h"

namespace solvane {

class TovrinArt;

class VeskaTemporal {
public:
    static inline const Color VIOLET = Color::hex(0xb288ff);
    static inline const Color CYAN = Color::hex(0x66e2f8);

    VeskaTemporal(TovrinArt& art, Node* rig);

    // phase: "showcase", "running", "rewind", "victory", "record", or anything else for none.
    void display(std::string_view phase, double time, bool reduced);

    // An alpha-blended, unshaded, two-sided material of the colour; a new one each call.
    static MaterialRef glow(const Color& color);
    // A watch-bezel ring of dashes in the parent's xy plane.
    static MeshInstance* band(Node* parent, float radius, float half_width, int count, const Color& color);
    static MeshRef afterimage_mesh();

    Node* clock = nullptr;
    Node* dial = nullptr;
    Node* trails = nullptr;
    Node* pulse = nullptr;
    Node* motes = nullptr;
    std::array<MeshInstance*, 2> ghosts{};
    std::array<MeshInstance*, 10> particles{};
};

}  // namespace solvane
