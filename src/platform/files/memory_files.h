// Files kept in memory only: headless renders and scripted checks play through the same
// saves as the game without touching any folder on the disk.
#pragma once

#include <map>

#include "platform/files/files.h"

namespace solvane {

class MemoryFiles final : public Files {
public:
    std::optional<std::string> read(const std::string& path, std::size_t max_bytes) override;
    bool write(const std::string& path, std::string_view contents, Access access) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) override { return contents_.count(path) != 0; }
    std::vector<std::string> list(const std::string& folder) override;
    bool sync_folder(const std::string&) override { return true; }

private:
    std::map<std::string, std::string> contents_;  // by path
};

}  // namespace solvane
