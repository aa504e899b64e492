// Loading and naming: the data caches of V1Models.
#include "presentation/world/v1_models.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/window/asset_paths.h"

namespace solvane {

namespace {

// The platform finds files by their path under "assets/".
constexpr const char* FOLDER_UNDER_ASSETS = "v1/";

// The file's text, or nothing (with a problem) when it cannot be read.
std::optional<std::string> read_text(const std::string& path, const std::string& name, V1Problems& problems) {
    auto text = read_asset(path);
    if (!text) problems.push_back(name + ": cannot be read (" + path + ")");
    return text;
}

bool is_empty(const V1StreetData& d) { return d.plan.empty() && d.horizon.empty() && d.jump.empty() && d.duck.empty(); }
bool is_empty(const V1ItemData& d) { return d.food.empty() && d.risks.empty(); }

}  // namespace

V1Models::V1Models(TovrinArt& art, std::string root) : art_(art) { use_asset_root(std::move(root)); }

// The exact text is a problem's identity, so a file that fails the same way on a later read prints
// nothing new. The print comes before the move because the moved string no longer holds its text.
void V1Models::note(V1Problems found) {
    V1Problems& known = problems_;
    for (std::string& problem : found) {
        if (std::find(known.begin(), known.end(), problem) != known.end()) continue;
        std::fprintf(stderr, "asset problem: %s\n", problem.c_str());
        known.push_back(std::move(problem));
    }
}

void V1Models::use_asset_root(std::string root) {
    if (!root.empty() && root.back() != '/') root += '/';
    // The slash goes on before this comparison, so "data" and "data/" count as one root and keep
    // what is loaded. An empty root stays empty.
    if (root == root_) return;
    root_ = std::move(root);
    // References handed out earlier by street_data() and item_data() end here; the next call reads
    // under the new root.
    street_.reset();
    items_.reset();
}

std::string V1Models::asset_file(std::string_view name) const {
    if (!root_.empty()) return root_ + PATH + std::string(name);
    const std::string found = asset_path(FOLDER_UNDER_ASSETS + std::string(name));
    // If the platform finds nothing, the relative path is still returned, so the problem can name
    // the place tried.
    return found.empty() ? PATH + std::string(name) : found;
}

const V1StreetData& V1Models::street_data() {
    // A file that yielded nothing leaves an empty value, not an unset one, so both states lead to
    // a read.
    if (!street_ || is_empty(*street_)) {
        V1Problems found;
        const auto text = read_text(asset_file(STREET_FILE), STREET_FILE, found);
        street_ = text ? parse_street_data(*text, STREET_FILE, found) : V1StreetData{};
        note(std::move(found));
    }
    return *street_;
}

const V1ItemData& V1Models::item_data() {
    if (!items_ || is_empty(*items_)) {
        V1Problems found;
        const auto text = read_text(asset_file(ITEMS_FILE), ITEMS_FILE, found);
        items_ = text ? parse_item_data(*text, ITEMS_FILE, found) : V1ItemData{};
        note(std::move(found));
    }
    return *items_;
}

std::string V1Models::sign_key(std::string_view text) {
    std::string key(text);
    for (char& c : key) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool keep = upper || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        // "Tea 24" becomes "tea_24". The test is by byte, so a two-byte UTF-8 letter becomes two
        // underscores.
        c = upper ? static_cast<char>(c - 'A' + 'a') : keep ? c : '_';
    }
    return key;
}

}  // namespace solvane
