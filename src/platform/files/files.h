// The file operations that saves are built from. Behind an interface so that tests can fail
// any write, flush or rename, or stop the process between two steps, and then look at what is left.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solvane {

class Files {
public:
    enum class Access { ORDINARY, SECRET };  // SECRET: readable by the owner only (0600)

    virtual ~Files() = default;
    // The whole file; nothing when it is missing, cannot be read or is larger than max_bytes.
    virtual std::optional<std::string> read(const std::string& path, std::size_t max_bytes) = 0;
    // Creates or truncates, writes every byte, flushes to the disk and closes; false if any step failed.
    virtual bool write(const std::string& path, std::string_view contents, Access access) = 0;
    // Replaces `to` if it exists.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool remove(const std::string& path) = 0;
    // False only when the path is known to be absent, so a caller never writes over a file it could not see.
    virtual bool exists(const std::string& path) = 0;
    // The names (not paths) in a folder; empty when it cannot be read.
    virtual std::vector<std::string> list(const std::string& folder) = 0;
    // Makes the folder's renames and new names survive a power loss.
    virtual bool sync_folder(const std::string& folder) = 0;
};

// The folder part of a path: "a/b.json" gives "a", a bare name gives ".".
std::string folder_of(const std::string& path);

// Writes "<path>.next", renames it over `path` and syncs the folder, so a crash leaves either
// the old file or the new one, never a torn one.
bool replace_file(Files& files, const std::string& path, std::string_view contents, Files::Access access);

}  // namespace solvane
