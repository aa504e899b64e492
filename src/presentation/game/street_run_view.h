// The game view of a run: the street around the road items and the hero, the camera that
// follows the runner, score and water as text. Outside a run (the showcase scenes) the same
// street is the hero's portrait set.
#pragma once

#include <memory>
#include <vector>

#include "domain/runner.h"
#include "platform/gfx/font.h"
#include "presentation/game/game_scene.h"
#include "presentation/game/player_run.h"
#include "presentation/road/road_view_pool.h"
#include "presentation/world/street.h"

namespace solvane {

class StreetRunView : public GameScene {
public:
    // `debug` shows the runner's body box, `hitboxes` the outlines of the road items (H switches).
    StreetRunView(std::int64_t seed, const std::shared_ptr<Font>& font, Pilot pilot, bool debug, bool hitboxes);

    void tick() override;
    void frame(double seconds) override;
    void key(Key key) override;
    double haze() const override { return run_.runner().haze_amount(); }
    bool in_run() const override { return run_.runner().crash == 0; }

    TovrinStreet& street() { return street_; }
    const TovrinRunner& runner() const { return run_.runner(); }

private:
    void reset_views();

    PlayerRun run_;
    bool debug_;
    bool hitboxes_;
    TovrinStreet street_;
    TovrinRoadViewPool road_views_;
    Label score_label_, water_label_;
};

// The street as the portrait set of the home screen, the hero lineup or the podium.
class StreetShowcaseView : public GameScene {
public:
    enum class Stage { HOME, LINEUP, PODIUM };

    StreetShowcaseView(Stage stage, int hero_index);
    void frame(double seconds) override;
    // Dragging swings the home camera about the hero.
    void drag(float dx, float dy) override { street_.drag_view({dx, dy}); }

private:
    Stage stage_;
    TovrinStreet street_;
    double clock_ = 0.0;
};

}  // namespace solvane
