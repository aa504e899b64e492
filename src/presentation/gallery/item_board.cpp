#include "presentation/gallery/item_board.h"

#include <algorithm>

#include "content/road_items.h"
#include "presentation/gallery/board_caption.h"
#include "presentation/gallery/board_layout.h"
#include "presentation/road/road_object.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
constexpr float CELL_WIDTH = 1.8f, CELL_DEPTH = 2.4f;  // deep enough that captions clear the row behind
constexpr float ITEM_SCALE = 1.3f;  // larger than on the road, beside board-sized captions
constexpr float BOARD_CAPTION = 0.3f;  // world height of a caption line, read from afar
constexpr double SHOWN_AHEAD = 10.0;   // inside every caption window
constexpr std::size_t LONG_NAME = 10;  // longer names break into two lines

// One cell for each entry of the art that the catalogue defines, the first of its kinds for a
// look that several kinds share; sky water and stand-ins look like what they stand beside.
std::vector<const TovrinItem*> board_items() {
    std::vector<const TovrinItem*> shown;
    for (const TovrinItem& item : TovrinItems::all()) {
        const bool drawn = item.art == ItemArt::FOOD || item.art == ItemArt::RISK || item.art == ItemArt::VAPE ||
                           (item.art == ItemArt::BOTTLE && item.variant == 0);
        if (!drawn || item.variant == TovrinItem::ANY_LOOK) continue;
        const bool seen = std::any_of(shown.begin(), shown.end(), [&](const TovrinItem* other) {
            return other->art == item.art && other->variant == item.variant;
        });
        if (!seen) shown.push_back(&item);
    }
    return shown;
}

std::string two_lines(std::string name) {
    const auto space = name.find(' ');
    if (name.size() > LONG_NAME && space != std::string::npos) name[space] = '\n';
    return name;
}

}  // namespace

void build_item_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect) {
    const std::vector<const TovrinItem*> items = board_items();
    std::vector<BoardCell> cells;
    for (const TovrinItem* item : items)
        cells.push_back({CELL_WIDTH, CELL_DEPTH, item->kind == Kind::ALCOHOL && item->variant == 0});
    const float area = float(cells.size()) * CELL_WIDTH * CELL_DEPTH;
    const float width = std::max(3 * CELL_WIDTH, board_width_for(aspect, area));
    const BoardLayout layout = lay_out_board(cells, width + 0.01f);

    Node* board = scene.root.add<Node>();
    board->name = "items";
    const glm::vec3 floor_size = layout.upper - layout.lower + glm::vec3(1.0f, 0.0f, 1.0f);
    assets.art().box(board, {0.0f, -0.05f, (layout.lower.z + layout.upper.z) / 2}, {floor_size.x, 0.1f, floor_size.z},
                   Color::hex(0x6f7275));

    TovrinRunner runner(1, TovrinItems::looks());
    runner.track.clear();
    runner.time = 0.35;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TovrinEncounter e(int(i), items[i]->kind, 0, runner.distance + SHOWN_AHEAD, false, items[i]->variant);
        auto* view = board->add<TovrinRoadObject>(assets, font);
        view->build(e.kind, e.variant);
        view->draw(e, runner, false, false);
        view->position = layout.centres[i] + glm::vec3(0.0f, 0.0f, -0.3f);
        view->scale = glm::vec3(ITEM_SCALE);
        view->cue->visible = false;  // the board shows the items, not their warnings
        if (!view->caption) continue;
        view->caption->text = two_lines(view->caption->text);
        view->caption->height = BOARD_CAPTION;
        view->caption->position.y += view->caption->text.find('\n') == std::string::npos ? 0.0f : BOARD_CAPTION;
    }
    // The water bottle has no caption on the road; the board names it.
    board_caption(board, font, layout.centres[0] + glm::vec3(0.0f, 1.4f, -0.3f), std::string(items[0]->name),
                  BOARD_CAPTION);
    frame_board(scene.camera, layout.lower, layout.upper + glm::vec3(0.0f, 1.5f, 0.0f), aspect);
    scene.environment.sun.shadows = false;  // the camera stands too far off for the shadow map
}

}  // namespace solvane
