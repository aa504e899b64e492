/*
 * Finds the Key for a name from a script or binding by walking a fixed table and ignoring letter
 * case.
 */
#include "platform/input/keys.h"

#include <array>
#include <utility>

namespace solvane {
namespace {

// The names SDL gives these keys, so scripts and key bindings read alike.
constexpr std::array<std::pair<std::string_view, Key>, 23> KEY_NAMES{{
    {"Left", Key::LEFT}, {"Right", Key::RIGHT}, {"Up", Key::UP}, {"Down", Key::DOWN}, {"A", Key::A},
    {"D", Key::D}, {"W", Key::W}, {"S", Key::S}, {"Space", Key::SPACE}, {"Escape", Key::ESCAPE},
    {"Return", Key::ENTER}, {"F3", Key::F3}, {"H", Key::H}, {"P", Key::P}, {"R", Key::R},
    {"Tab", Key::TAB}, {"Backspace", Key::BACKSPACE}, {"Delete", Key::DELETE}, {"Home", Key::HOME},
    {"End", Key::END}, {"C", Key::C}, {"V", Key::V}, {"X", Key::X},
}};

// Folds only A to Z, whatever the locale; other bytes must match exactly.
bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    // "return" gives Key::ENTER, while "Enter" is not in the table and gives nothing. The array's
    // size must match its rows: a spare entry would have an empty name and match an empty `name`.
    for (const auto& [known, key] : KEY_NAMES)
        if (same_letters(known, name)) return key;
    return std::nullopt;
}

}  // namespace solvane
