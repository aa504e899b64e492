// The road views of a run: one view for each encounter near the runner, lent from a pool of
// views kept by kind and look. Views are never destroyed; the pool grows to the most ever
// shown at once, so a run builds new objects only when it shows more of one look than before.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "domain/runner.h"
#include "presentation/road/road_object.h"

namespace solvane {

class Font;
class TovrinAssets;

class TovrinRoadViewPool {
public:
    static constexpr double VIEW_AHEAD = 78.0;   // encounters further ahead get no view
    static constexpr double VIEW_BEHIND = 15.0;  // nor those further behind

    // Views are made under `props`, which must outlive the pool.
    TovrinRoadViewPool(TovrinAssets& assets, Node* props, std::shared_ptr<Font> font);

    // Lends a view to every encounter in the window and draws it; gives back the rest.
    void draw_track(const TovrinRunner& runner, bool show_hitboxes, bool contrast);
    // A view for the encounter, from the spare views of its kind and look or newly built.
    TovrinRoadObject* borrow_view(const TovrinEncounter& item);
    // Every view back to the pool (a new run, a rewind).
    void discard_objects();

    std::size_t built() const { return built_; }
    // Encounter id and the view that shows it.
    std::vector<std::pair<int, TovrinRoadObject*>> visible_objects;
    std::vector<TovrinRoadObject*> spare_objects;

private:
    TovrinAssets& assets_;
    Node* props_;
    std::shared_ptr<Font> font_;
    std::size_t built_ = 0;
    std::vector<std::pair<int, TovrinRoadObject*>> drawn_;  // this frame's, reused
};

}  // namespace solvane
