// "Leave without saving?" over a results screen whose run could not be saved: leaving drops the
// run and changes nothing else; staying returns to the results.
#pragma once

#include <string>

#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class LeaveUnsavedScreen final : public Screen {
public:
    explicit LeaveUnsavedScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;

private:
    TovrinShell& shell_;
};

}  // namespace solvane
