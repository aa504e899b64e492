// The project settings: a small "key = value" file read once at start-up. One beside
// the assets, optionally overridden key by key by one in the data folder. Every key
// left unset means "off", so a build without settings is an offline game.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace solvane {

inline constexpr const char* SETTINGS_FILE = "settings.cfg";

class ProjectSettings {
public:
    // Lines "key = value"; blank lines and lines starting with '#' are skipped.
    // A malformed line is skipped and described in `problems`.
    static ProjectSettings parse(std::string_view text, const std::string& origin = SETTINGS_FILE);
    // Reads the files in order, later ones overriding earlier ones; a missing file is not a problem.
    static ProjectSettings load(const std::vector<std::string>& paths);

    void set(const std::string& key, const std::string& value);
    // The value with surrounding white space removed, or the empty text when unset.
    std::string text(const std::string& key) const;
    // "true", "yes", "on" or "1" (any case) is true; anything else, or unset, is false.
    bool flag(const std::string& key) const;

    const std::vector<std::string>& problems() const { return problems_; }

private:
    void merge(const ProjectSettings& later);

    std::map<std::string, std::string> values_;
    std::vector<std::string> problems_;
};

}  // namespace solvane
