/*
 * Chooses the per-user folder from the environment and creates it on demand, parents first.
 */
#include "platform/files/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace solvane {

std::optional<std::string> data_folder_path(const char* xdg_data_home, const char* home) {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg_data_home && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/solvane";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/solvane";
    return std::nullopt;
}

bool make_private_folder(const std::string& path) {
    // Starting at index 1 skips the root slash: "/a/b" makes "/a" and then "/a/b". A level that
    // already exists is accepted and keeps its mode.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = slash == std::string::npos ? path : path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // An existing plain file also gives EEXIST, so only this check proves that the path is a
    // folder.
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> user_data_folder() {
    std::optional<std::string> path = data_folder_path(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!path || !make_private_folder(*path)) return std::nullopt;
    return path;
}

}  // namespace solvane
