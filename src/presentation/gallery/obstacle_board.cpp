#include "presentation/gallery/obstacle_board.h"

#include <string>

#include "content/road_items.h"
#include "presentation/gallery/board_caption.h"
#include "presentation/gallery/board_layout.h"
#include "presentation/road/road_object.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Hwindi = TovrinEncounter::Hwindi;
constexpr float BOARD_CAPTION = 0.3f;
constexpr double TRAVEL = 100.0, SPEED = 12.0;
constexpr double POWER_AHEAD = 10.0;   // inside the power-ups' caption window
constexpr float REACH_SHIFT = -0.9f;   // the conductor reaches 2 m toward +x: centre kombi and arm
constexpr float KOMBI_CELL = 4.4f;
// Low enough on a wide screen to see the conductors from the side; steeper on a tall one,
// whose rows would otherwise hide each other's labels.
constexpr float WIDE_ELEVATION = 0.62f, TALL_ELEVATION = 0.95f;

struct Entry {
    Kind kind;
    int variant;
    BoardCell cell;
    std::string title;         // the board's own label in front; empty for none
    Hwindi offer = Hwindi::NONE;
    double seconds = 0.0;      // the conductor's seconds to the runner's line
};

// Every look of the catalogue that is drawn this way, in its order.
std::vector<int> looks_of(ItemArt art) {
    std::vector<int> looks;
    for (const TovrinItem& item : TovrinItems::all())
        if (item.art == art && item.variant != TovrinItem::ANY_LOOK) looks.push_back(item.variant);
    return looks;
}

}  // namespace

void build_obstacle_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect) {
    const bool portrait = aspect < 1.0f;
    std::vector<Entry> entries;
    for (const int v : looks_of(ItemArt::CRATE))
        entries.push_back({Kind::CRATE, v, {1.9f, 2.4f, v == 0}, "Crate " + std::to_string(v + 1)});
    for (const int v : looks_of(ItemArt::BAR))
        entries.push_back({Kind::BAR, v, {2.3f, 2.6f, portrait && v == 0}, "Bar " + std::to_string(v + 1)});
    entries.push_back({Kind::PUDDLE, 0, {2.3f, 2.6f}, "Puddle"});
    for (const Kind k : {Kind::MAGNET, Kind::JETPACK, Kind::BOUNCE}) entries.push_back({k, 0, {2.3f, 3.4f, k == Kind::MAGNET}, ""});
    struct Moment {
        Hwindi offer;
        double seconds;
        const char* title;
    };
    for (const Moment& m : {Moment{Hwindi::BEER, 2.0, "Approaching"}, {Hwindi::BEER, 1.0, "Warning"},
                            {Hwindi::PACKET, 0.05, "Reaching"}, {Hwindi::REACH, -0.25, "Recovering"}})
        entries.push_back({Kind::KOMBI, int(entries.size()) % 4, {KOMBI_CELL, 6.6f, m.offer == Hwindi::BEER && m.seconds > 1.5},
                           m.title, m.offer, m.seconds});

    // Two kombis a row on a tall screen, all four on a wide one.
    std::vector<BoardCell> cells;
    for (const Entry& e : entries) cells.push_back(e.cell);
    const BoardLayout layout = lay_out_board(cells, KOMBI_CELL * (portrait ? 2 : 4) + 0.01f);

    Node* board = scene.root.add<Node>();
    board->name = "obstacles";
    const glm::vec3 floor_size = layout.upper - layout.lower + glm::vec3(1.0f, 0.0f, 1.0f);
    assets.art().box(board, {0.0f, -0.05f, (layout.lower.z + layout.upper.z) / 2}, {floor_size.x, 0.1f, floor_size.z},
                   Color::hex(0x6f7275));

    TovrinRunner runner(1, TovrinItems::looks());
    runner.track.clear();
    runner.distance = TRAVEL;
    runner.speed = SPEED;
    runner.time = 0.3;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const bool kombi = entry.kind == Kind::KOMBI;
        const double at = kombi ? TRAVEL + TovrinEncounter::HWINDI_Z + entry.seconds * SPEED : TRAVEL + POWER_AHEAD;
        TovrinEncounter e(int(i), entry.kind, kombi ? -1 : 0, at, false, entry.variant);
        e.hwindi = entry.offer;
        auto* view = board->add<TovrinRoadObject>(assets, font);
        view->build(e.kind, e.variant);
        view->draw(e, runner, false, false);
        // Power-ups stand forward in their deep cells, so their captions stay clear of the row behind.
        const float forward = kombi ? -0.5f : TovrinEncounter::is_powerup(e.kind) ? 0.5f : -0.4f;
        const glm::vec3 centre = layout.centres[i] + glm::vec3(kombi ? REACH_SHIFT : 0.0f, 0.0f, forward);
        view->position = centre;
        view->cue->visible = true;  // shown only in the cue phase on the road
        if (view->caption) view->caption->height = BOARD_CAPTION;
        if (!entry.title.empty())
            board_caption(board, font, layout.centres[i] + glm::vec3(0.0f, 0.1f, kombi ? 2.4f : 0.6f), entry.title,
                          BOARD_CAPTION);
    }
    frame_board(scene.camera, layout.lower, layout.upper + glm::vec3(0.0f, 2.2f, 0.0f), aspect,
                portrait ? TALL_ELEVATION : WIDE_ELEVATION);
    scene.environment.sun.shadows = false;  // the camera stands too far off for the shadow map
}

}  // namespace solvane
