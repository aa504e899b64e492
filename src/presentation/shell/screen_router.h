// The screens by their ids, each registered once, and the way an action finds the screen it
// belongs to: the screen shown first, then the others in the order they were registered.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "presentation/shell/screen.h"
#include "presentation/shell/screen_id.h"

namespace solvane {

class ScreenRouter {
public:
    void add(ScreenId id, std::unique_ptr<Screen> screen);
    // None for the run itself, whose live view the shell draws.
    Screen* find(ScreenId id) const { return screens_[static_cast<std::size_t>(id)].get(); }
    ScreenId shown() const { return shown_; }
    // `id` becomes the screen shown: the one before leaves (unless it is the same), the new one is entered.
    void open(ScreenId id);
    // `id` becomes the one shown without being entered (the run, or a screen its caller has just
    // built): the screen before leaves.
    void show_without_object(ScreenId id);
    bool act(const std::string& action);
    void update(double seconds);
    // Tells the screen shown that the online client's figures changed.
    void online_changed();
    void save_pending();
    void viewport(int width, int height);

private:
    void leave_for(ScreenId next);

    std::array<std::unique_ptr<Screen>, SCREEN_COUNT> screens_;
    std::vector<ScreenId> order_;
    ScreenId shown_ = ScreenId::HOME;
};

}  // namespace solvane
