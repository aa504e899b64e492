// The moments that stop the run: the pause, the Second Chance after a crash and the rewind that
// takes the runner back. Their buttons raise the run's own actions, which the shell takes.
#pragma once

#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class PausedScreen final : public Screen {
public:
    explicit PausedScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;

private:
    TovrinShell& shell_;
};

class SecondChanceScreen final : public Screen {
public:
    explicit SecondChanceScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;

private:
    TovrinShell& shell_;
};

class RewindScreen final : public Screen {
public:
    explicit RewindScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;

private:
    TovrinShell& shell_;
};

}  // namespace solvane
