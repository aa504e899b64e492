// The conductor of a parked kombi: a figure on the door step that holds the rail with one
// hand and, as the runner comes level, leans out and pushes an offer into the middle lane
// with the other. Authored for a kombi in lane −1; `pose` mirrors it for lane +1.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "domain/encounter.h"
#include "platform/gfx/node.h"

namespace solvane {

class Font;
class TovrinArt;

class TovrinHwindi : public Node {
public:
    using Hwindi = TovrinEncounter::Hwindi;
    using HwindiState = TovrinEncounter::HwindiState;

    static inline const Color COAT = Color::hex(0x25282a);
    static inline const Color JEANS = Color::hex(0x3c4348);
    static inline const Color CAP = Color::hex(0x202322);
    static inline const Color SOLE = Color::hex(0x494748);
    static inline const Color SKIN = Color::hex(0x92573c);
    static inline const Color SHADE = Color::hex(0x5b352c);
    static inline const Color BOTTLE_GLASS = Color::hex(0x87491a);
    static constexpr float Z = float(TovrinEncounter::HWINDI_Z);
    static inline const glm::vec3 REST{1.31f, 1.06f, Z + 0.28f};
    static inline const glm::vec3 RAISED{1.49f, 1.5f, Z + 0.22f};
    static inline const glm::vec3 EXTENDED{float(TovrinEncounter::HWINDI_HAND_X), float(TovrinEncounter::HWINDI_HAND_Y), Z};
    static inline const glm::vec3 GRIP{0.81f, 1.34f, Z - 0.26f};
    static constexpr int WARNING_FONT_SIZE = 43;

    // Builds every part; the warning label uses `font` (none: the label draws nothing).
    explicit TovrinHwindi(TovrinArt& art, std::shared_ptr<Font> font = nullptr);

    // Poses the figure for the kombi's encounter at the runner's travel and speed.
    void pose(const TovrinEncounter& kombi, double travel, double speed, bool debug);
    // Places a unit cylinder limb from `start` to `end`, slightly longer so joints overlap.
    static void segment(Node* limb, glm::vec3 start, glm::vec3 end, float thickness);

    Node* torso = nullptr;
    Node* head = nullptr;
    MeshInstance* upper = nullptr;
    MeshInstance* lower = nullptr;
    MeshInstance* hold_upper = nullptr;
    MeshInstance* hold_lower = nullptr;
    MeshInstance* hand = nullptr;
    Node* bottle = nullptr;
    Node* packet = nullptr;
    Label* warning = nullptr;
    MeshInstance* reach_box = nullptr;
};

}  // namespace solvane
