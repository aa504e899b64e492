/*
 * Matches the track's encounters to views by id on each draw: a view already shown stays with its
 * encounter, a new encounter borrows a spare or newly built one, and views left unmatched are
 * hidden and become spare. The new list is built aside in a second vector and swapped in at the
 * end, so between calls a view sits in either the visible or the spare list, not both.
 */
#include "presentation/road/road_view_pool.h"

#include <algorithm>

namespace solvane {

TovrinRoadViewPool::TovrinRoadViewPool(TovrinAssets& assets, Node* props, std::shared_ptr<Font> font)
    : assets_(assets), props_(props), font_(std::move(font)) {}

TovrinRoadObject* TovrinRoadViewPool::borrow_view(const TovrinEncounter& item) {
    auto spare = std::find_if(spare_objects.begin(), spare_objects.end(), [&](const TovrinRoadObject* v) {
        return v->kind == item.kind && v->variant == item.variant;
    });
    TovrinRoadObject* view = nullptr;
    if (spare != spare_objects.end()) {
        view = *spare;
        spare_objects.erase(spare);
    } else {
        view = props_->add<TovrinRoadObject>(assets_, font_);
        view->build(item.kind, item.variant);
        ++built_;
    }
    view->encounter_id = item.id;
    visible_objects.emplace_back(item.id, view);
    return view;
}

void TovrinRoadViewPool::draw_track(const TovrinRunner& runner, bool show_hitboxes, bool contrast) {
    drawn_.clear();
    for (const TovrinEncounter& item : runner.track) {
        const double ahead = item.at - runner.distance;
        // The offset is negative once the runner has passed: at -10 an encounter is still drawn,
        // at -16 it is not. A finished pickup loses its view at once, while other finished
        // encounters keep theirs until they leave the window.
        if (item.is_hwindi_reach() || ahead > VIEW_AHEAD || ahead < -VIEW_BEHIND || (item.done && item.is_pickup())) continue;
        auto shown = std::find_if(visible_objects.begin(), visible_objects.end(),
                                  [&](const auto& entry) { return entry.first == item.id; });
        TovrinRoadObject* view = nullptr;
        if (shown != visible_objects.end()) {
            view = shown->second;
            // The null marks the entry as claimed, so the closing loop does not hide a view that
            // was just drawn.
            shown->second = nullptr;  // taken into this frame's list
        } else {
            view = borrow_view(item);
            // borrow_view has just appended its entry, so back() is this view's; it needs the same
            // mark.
            visible_objects.back().second = nullptr;
        }
        view->draw(item, runner, show_hitboxes, contrast);
        drawn_.emplace_back(item.id, view);
    }
    for (const auto& [id, view] : visible_objects) {
        if (!view) continue;
        view->visible = false;
        spare_objects.push_back(view);
    }
    // The old list's storage becomes the scratch list, which the next draw clears and fills again.
    visible_objects.swap(drawn_);
}

void TovrinRoadViewPool::discard_objects() {
    for (const auto& [id, view] : visible_objects) {
        view->visible = false;
        spare_objects.push_back(view);
    }
    visible_objects.clear();
}

}  // namespace solvane
