// The look of the three power-ups: each kind's tint, the pickup models that spin on the
// road, the glowing ring that marks a pickup or an active power, and the jet pack the hero
// also wears in flight. Everything but the one shared ring mesh comes from the toolkit.
#pragma once

#include <glm/vec3.hpp>

#include "domain/encounter.h"
#include "platform/gfx/node.h"

namespace solvane {

class TovrinArt;

class TovrinPowerArt {
public:
    using Kind = TovrinEncounter::Kind;

    static inline const Color GRAPHITE = Color::hex(0x172940);
    static inline const Color CLOUD = Color::hex(0xe7f5fc);
    static inline const Color JET_SHELL = Color::hex(0x16804e);
    static inline const Color JET_RAINBOW[6] = {Color::hex(0xff7e66), Color::hex(0xffc451), Color::hex(0xf9ee69),
                                                Color::hex(0x63ee88), Color::hex(0x5fddff), Color::hex(0xbd8dff)};
    static constexpr float RING_INNER = 0.47f;
    static constexpr float RING_OUTER = 0.5f;
    static constexpr int RING_SEGMENTS = 24;
    static constexpr int RING_TUBE_SEGMENTS = 6;

    explicit TovrinPowerArt(TovrinArt& art);
    TovrinPowerArt(const TovrinPowerArt&) = delete;
    TovrinPowerArt& operator=(const TovrinPowerArt&) = delete;

    // MAGNET #64ffe6, JETPACK #98fb6e, every other kind the Spring Shoes' #eeaaff.
    static Color tint(Kind kind);
    // A new instance of the shared ring mesh, glowing in the colour, at `centre`.
    MeshInstance* ring(Node* parent, glm::vec3 centre, const Color& color);
    // The pickup model of MAGNET, JETPACK or BOUNCE in its tint; nothing for any other kind.
    void pickup(Node* parent, Kind kind);
    // The jet pack with its glowing parts in `tone`.
    void jet(Node* parent, const Color& tone);

    const MeshRef& halo() const { return halo_; }

private:
    void magnet(Node* parent, const Color& tone);
    void shoes(Node* parent, const Color& tone);

    TovrinArt& art_;
    MeshRef halo_;
};

}  // namespace solvane
