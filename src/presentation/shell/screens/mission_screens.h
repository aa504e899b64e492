// The missions area: the daily quiz of three questions and the choice mission. Answers and the
// choice go through the profile, which records each once.
#pragma once

#include <string>

#include "presentation/screens/mission_rules.h"
#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class MissionScreen final : public Screen {
public:
    explicit MissionScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;
    const QuizState& quiz() const { return quiz_; }

private:
    TovrinShell& shell_;
    QuizState quiz_;
    std::string notice_;
};

class MissionBonusScreen final : public Screen {
public:
    explicit MissionBonusScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;

private:
    TovrinShell& shell_;
    std::string feedback_;
};

}  // namespace solvane
