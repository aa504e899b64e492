// The results of a run, with its live rank line: the line follows the online client's figures
// while the results are shown and is let go of once another screen takes their place.
#pragma once

#include "platform/ui/label.h"
#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class ResultsScreen final : public Screen {
public:
    explicit ResultsScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    void online_changed() override;
    void leave() override { rank_line_ = nullptr; }

private:
    TovrinShell& shell_;
    ui::Label* rank_line_ = nullptr;  // none where the results show no rank
};

}  // namespace solvane
