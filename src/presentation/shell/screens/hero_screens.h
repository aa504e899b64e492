// The hero lineup, the hero shop, the enquiry for a hero sold to schools and teams, and the gear
// shop. Browsing shows the hero on the street between its neighbours; choosing, unlocking and
// buying go through the profile, which changes nothing when it cannot save.
#pragma once

#include <string>

#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class HeroesScreen final : public Screen {
public:
    explicit HeroesScreen(TovrinShell& shell) : shell_(shell) {}
    // The lineup on hero `preview` (any whole number: it wraps around the catalogue).
    void show(int preview, const std::string& notice = {});
    void enter() override;
    bool act(const std::string& id) override;
    // A notice belongs to the action that raised it: opened afresh, the lineup has none.
    void leave() override { notice_.clear(); }

private:
    TovrinShell& shell_;
    std::string notice_;
};

class ShopScreen final : public Screen {
public:
    explicit ShopScreen(TovrinShell& shell) : shell_(shell) {}
    void show(int preview);
    void enter() override;
    bool act(const std::string& id) override;

private:
    TovrinShell& shell_;
};

class SalesScreen final : public Screen {
public:
    explicit SalesScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;

private:
    TovrinShell& shell_;
    bool copied_ = false;
};

class GearShopScreen final : public Screen {
public:
    explicit GearShopScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;

private:
    TovrinShell& shell_;
    std::string notice_;
};

}  // namespace solvane
