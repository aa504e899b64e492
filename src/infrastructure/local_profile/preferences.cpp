/*
 * Reads and writes single preferences inside one JSON object. Getters go through find and check
 * the type on every read, so a bad stored value is passed over but stays in the object until a
 * setter replaces it. Setters write straight into the object in memory; saving is left to the
 * owner.
 */
#include "infrastructure/local_profile/preferences.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "infrastructure/local_profile/profile.h"

namespace solvane {

Preferences::Preferences(Document stored) {
    // Otherwise stored_ keeps its initial empty object, which the key lookups and writes rely on.
    if (stored.is_object()) stored_ = std::move(stored);
}

// The pointer leads into stored_ and must not be kept across a setter, since adding a key can move
// the values.
const Preferences::Document* Preferences::find(std::string_view key) const {
    const auto found = stored_.find(std::string(key));
    return found == stored_.end() ? nullptr : &*found;
}

bool Preferences::on(std::string_view key) const {
    const Document* value = find(key);
    if (value && value->is_boolean()) return value->get<bool>();
    for (const auto& [name, fallback] : TovrinProfile::PREFS)
        if (name == key) return fallback;
    return false;
}

bool Preferences::is_switch(std::string_view key) const {
    const Document* value = find(key);
    return value && value->is_boolean();
}

void Preferences::set_on(std::string_view key, bool on) { stored_[std::string(key)] = on; }

double Preferences::level(std::string_view key) const {
    // An unknown key with nothing stored stays at 0.
    double level = 0.0;
    for (const auto& [name, fallback] : TovrinProfile::AUDIO_LEVELS)
        if (name == key) level = fallback;
    const Document* value = find(key);
    if (value && value->is_number() && std::isfinite(value->get<double>())) level = value->get<double>();
    // Clamps on reading too, so a stored 1.7 is read as 1.0.
    return std::clamp(level, 0.0, 1.0);
}

void Preferences::set_level(std::string_view key, double level) {
    stored_[std::string(key)] = std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 0.0;
}

std::optional<int> Preferences::text_size() const {
    const Document* value = find(TEXT_SIZE);
    // A fraction, even 120.0, is not taken as a whole number.
    if (!value || !value->is_number_integer()) return std::nullopt;
    const auto whole = value->get<std::int64_t>();
    // Checked before narrowing: 3000000000 gives nothing rather than a wrapped int.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return std::nullopt;
    return int(whole);
}

bool Preferences::text_size_offered() const {
    const Document* value = find(TEXT_SIZE_OFFERED);
    return value && value->is_boolean() && value->get<bool>();
}

void Preferences::choose_text_size(int percent) {
    stored_[std::string(TEXT_SIZE)] = percent;
    stored_[std::string(TEXT_SIZE_OFFERED)] = true;
}

std::string Preferences::graphics() const {
    const Document* value = find(GRAPHICS);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

void Preferences::set_graphics(std::string_view name) { stored_[std::string(GRAPHICS)] = std::string(name); }

}  // namespace solvane
