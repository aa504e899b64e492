// Files on a POSIX file system: every write is fsynced before it counts, and a folder is
// fsynced after a rename so the new name survives a power loss too.
#pragma once

#include "platform/files/files.h"

namespace solvane {

class PosixFiles final : public Files {
public:
    std::optional<std::string> read(const std::string& path, std::size_t max_bytes) override;
    bool write(const std::string& path, std::string_view contents, Access access) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::vector<std::string> list(const std::string& folder) override;
    bool sync_folder(const std::string& folder) override;
};

}  // namespace solvane
