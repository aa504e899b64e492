// Where this player's saves live on a desktop: $XDG_DATA_HOME/solvane, or
// ~/.local/share/solvane when that is unset, created readable by the owner only.
#pragma once

#include <optional>
#include <string>

namespace solvane {

// The folder's path from the two variables (either may be null), or nothing without a usable one.
std::optional<std::string> data_folder_path(const char* xdg_data_home, const char* home);

// Creates the folder and any missing parents with mode 0700; true when it exists as a folder.
bool make_private_folder(const std::string& path);

// The per-user data folder, created if needed; nothing when no home is known or it cannot be made.
std::optional<std::string> user_data_folder();

}  // namespace solvane
