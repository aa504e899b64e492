/*
 * Turns settings text into a map from key to value plus a list of readable problems. Loading
 * parses each file into an object of its own and merges that into the result, so a later file
 * replaces single keys and leaves the rest standing. Malformed lines and oversized files add a
 * problem and are skipped. Lookups go through text(), on which flag() builds, so both treat an
 * unset key as empty.
 */
#include "platform/settings/project_settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace solvane {
namespace {

// A settings file is a handful of lines; anything bigger is not one.
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

// Text of nothing but white space ends with begin equal to end and gives the empty string. The
// casts matter because std::isspace is undefined for negative values, which a plain char may hold
// for bytes outside ASCII.
std::string trimmed(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace

ProjectSettings ProjectSettings::parse(std::string_view text, const std::string& origin) {
    ProjectSettings settings;
    int line_number = 0;
    std::size_t start = 0;
    // The <= lets the text after the last newline count as a line, even when empty: "a=1\n" has
    // size 4, so a second pass starts at 4, finds an empty line and sets start to 5, which ends
    // the loop.
    while (start <= text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        // Trimming also drops the '\r' of Windows line endings.
        const std::string line = trimmed(text.substr(start, stop - start));
        ++line_number;
        start = stop + 1;
        if (line.empty() || line[0] == '#') continue;
        const std::size_t equals = line.find('=');
        // Only the first '=' splits, so "a = b=c" gives the key "a" and the value "b=c". A missing
        // '=' and a missing key both leave the key empty, so one test catches both and equals is a
        // real position further down.
        const std::string key = equals == std::string::npos ? std::string() : trimmed(line.substr(0, equals));
        if (key.empty()) {
            settings.problems_.push_back(origin + " line " + std::to_string(line_number) +
                                         " is not of the form key = value; it is ignored.");
            continue;
        }
        settings.values_[key] = trimmed(line.substr(equals + 1));
    }
    return settings;
}

ProjectSettings ProjectSettings::load(const std::vector<std::string>& paths) {
    ProjectSettings settings;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        // Asks for one byte more than the limit, so an oversized file gives itself away without
        // being read whole.
        std::string text(MAX_SETTINGS_BYTES + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (text.size() > MAX_SETTINGS_BYTES) {
            settings.problems_.push_back(path + " is too large to be a settings file; it is ignored.");
            continue;
        }
        settings.merge(parse(text, path));
    }
    return settings;
}

void ProjectSettings::merge(const ProjectSettings& later) {
    // Values replace earlier ones, while problems are appended so that those of earlier files
    // survive.
    for (const auto& [key, value] : later.values_) values_[key] = value;
    problems_.insert(problems_.end(), later.problems_.begin(), later.problems_.end());
}

void ProjectSettings::set(const std::string& key, const std::string& value) { values_[key] = value; }

std::string ProjectSettings::text(const std::string& key) const {
    const auto found = values_.find(key);
    // Trimmed here as well because set() stores its value as given.
    return found == values_.end() ? std::string() : trimmed(found->second);
}

bool ProjectSettings::flag(const std::string& key) const {
    std::string value = text(key);
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value == "true" || value == "yes" || value == "on" || value == "1";
}

}  // namespace solvane
