// The hero's 3D figure: the player's runner in the street and the two dimmed neighbours of the
// lineup. It dresses itself as a catalogue hero (a character on a runner body, an authored
// hero, or the guardian built from primitives), wears the bought gear, and is posed every frame
// from the runner: running, leaning, jumping, rolling, landing, falling, blinking while
// protected, with the jet or the spring ring of an active power-up. The timebreaker also drives
// her face, watch lights and time effects.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/heroes.h"
#include "domain/runner.h"
#include "platform/gfx/node.h"
#include "presentation/world/hero_motion.h"
#include "presentation/world/v1_character.h"
#include "presentation/world/veska_temporal.h"

namespace solvane {

class TovrinAssets;

class TovrinHeroRig {
public:
    static inline const Color ARMOUR = Color::hex(0x215778);
    static inline const Color SEAM = Color::hex(0x182238);
    static inline const Color SHELL = Color::hex(0x56a2a5);
    static inline const Color ALLOY = Color::hex(0xffd16d);
    static inline const Color ENERGY = Color::hex(0x7cffee);
    static inline const Color GUARDIAN_PACK = Color::hex(0x578259);
    static inline const Color SNEAKERS = Color::hex(0x61d4f3);

    // The hero's look as the character figure takes it; none for a hero built from primitives.
    static std::optional<V1Character::Style> wardrobe(const TovrinHero& hero);

    // Made under `parent`, dressed as the first hero of the catalogue.
    TovrinHeroRig(TovrinAssets& assets, Node* parent);
    TovrinHeroRig(const TovrinHeroRig&) = delete;
    TovrinHeroRig& operator=(const TovrinHeroRig&) = delete;

    void reset_style(const TovrinHero& style, double portrait_light = 1.0);
    void apply_gear(bool has_pack, bool has_shoes);
    void reset_motion();
    void pose(const TovrinRunner* model, double time, double dt, bool running, bool idle);
    void show_power(bool active, const TovrinRunner* model, double time);
    void veska_visual(std::string_view phase, double time, bool reduced);
    void set_expression(const std::string& key, double amount);
    void set_shop_correction(double cycle);

    Node* node = nullptr;  // the figure's own node
    Node* rig = nullptr;   // rebuilt by every reset_style
    std::unique_ptr<V1Character> human;
    TovrinHero clothes;
    double portrait_light = 1.0;
    std::string problem;  // why the last style could not be shown as asked, or empty

    // The guardian's joints and parts.
    Node* shoulder = nullptr;
    Node* visor = nullptr;
    std::array<Node*, 2> arms{};
    std::array<Node*, 2> legs{};
    MeshInstance* pack = nullptr;
    std::array<MeshInstance*, 2> shoes{};

    TovrinHeroMotion motion;  // stride, lean, crash_clock
    Node* flight_gear = nullptr;
    std::array<Node*, 2> exhaust{};
    MeshInstance* boost_ring = nullptr;
    std::unique_ptr<VeskaTemporal> temporal;
    std::map<std::string, std::vector<std::pair<int, int>>> face_tracks;  // shape → (model node, shape index)
    std::vector<MaterialRef> watch_lights;

private:
    void build_guardian();
    void build_timebreaker();
    void pose_guardian(const TovrinGuardianPose& g);

    TovrinAssets& assets_;
};

}  // namespace solvane
