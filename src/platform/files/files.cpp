/*
 * Replaces a file in three steps over the Files interface, stopping at the first that fails; a
 * failed folder sync returns false although the new contents are already in place.
 */
#include "platform/files/files.h"

namespace solvane {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool replace_file(Files& files, const std::string& path, std::string_view contents, Files::Access access) {
    const std::string next = path + ".next";
    if (!files.write(next, contents, access)) return false;
    if (!files.rename(next, path)) return false;
    return files.sync_folder(folder_of(path));
}

}  // namespace solvane
