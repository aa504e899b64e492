/*
 * Owns the screen objects in an array indexed by ScreenId and passes calls on to them. An action
 * may reach any registered screen and a new viewport reaches all of them, while updates, online
 * changes and pending saves go only to the screen shown and do nothing when it has no object.
 */
#include "presentation/shell/screen_router.h"

namespace solvane {

void ScreenRouter::add(ScreenId id, std::unique_ptr<Screen> screen) {
    screens_[static_cast<std::size_t>(id)] = std::move(screen);
    order_.push_back(id);
}

// Choosing the screen already shown skips leave(), so open() then only enters it again and its
// state is kept.
void ScreenRouter::leave_for(ScreenId next) {
    if (next == shown_) return;
    Screen* before = find(shown_);
    shown_ = next;  // what the screen left does as it goes sees the new one shown
    if (before) before->leave();
}

void ScreenRouter::open(ScreenId id) {
    leave_for(id);
    if (Screen* screen = find(id)) screen->enter();
}

void ScreenRouter::show_without_object(ScreenId id) { leave_for(id); }

bool ScreenRouter::act(const std::string& action) {
    if (Screen* current = find(shown_); current && current->act(action)) return true;
    for (const ScreenId id : order_)
        if (id != shown_ && find(id)->act(action)) return true;
    return false;
}

void ScreenRouter::update(double seconds) {
    if (Screen* current = find(shown_)) current->update(seconds);
}

void ScreenRouter::online_changed() {
    if (Screen* current = find(shown_)) current->online_changed();
}

void ScreenRouter::save_pending() {
    if (Screen* current = find(shown_)) current->save_pending();
}

void ScreenRouter::viewport(int width, int height) {
    for (const ScreenId id : order_) find(id)->viewport(width, height);
}

}  // namespace solvane
