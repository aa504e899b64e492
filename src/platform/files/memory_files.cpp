/*
 * Implements the Files operations on a map from full path to contents, where folders exist only as
 * the leading part of a path.
 */
#include "platform/files/memory_files.h"

namespace solvane {

std::optional<std::string> MemoryFiles::read(const std::string& path, std::size_t max_bytes) {
    const auto found = contents_.find(path);
    if (found == contents_.end() || found->second.size() > max_bytes) return std::nullopt;
    return found->second;
}

bool MemoryFiles::write(const std::string& path, std::string_view contents, Access) {
    contents_[path] = std::string(contents);
    return true;
}

bool MemoryFiles::rename(const std::string& from, const std::string& to) {
    const auto found = contents_.find(from);
    if (found == contents_.end()) return false;
    // The contents are taken out before the old entry is erased, so renaming a path to itself
    // keeps them.
    std::string moved = std::move(found->second);
    contents_.erase(found);
    contents_[to] = std::move(moved);
    return true;
}

bool MemoryFiles::remove(const std::string& path) { return contents_.erase(path) != 0; }

std::vector<std::string> MemoryFiles::list(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& [path, contents] : contents_) {
        // Only direct children match: "saves/old/a.json" belongs to "saves/old" and is not listed
        // under "saves".
        if (folder_of(path) == folder) names.push_back(path.substr(folder == "/" ? 1 : folder.size() + 1));
    }
    return names;
}

}  // namespace solvane
