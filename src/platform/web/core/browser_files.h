// The data folder in a browser: files live in memory under a folder mounted on IndexedDB, which
// the page loads before the game starts. A folder sync (the last step of every save) copies the
// folder out to IndexedDB. Each copy is one IndexedDB transaction, so a tab closed mid-copy
// leaves IndexedDB as the last copy that finished: the previous save, whole, or the new one.
// While a copy is outstanding the page asks before the tab closes.
#pragma once

#include <memory>

#include "platform/files/posix_files.h"

namespace solvane {

struct BrowserFlushes;

class BrowserFiles final : public Files {
public:
    BrowserFiles();
    ~BrowserFiles() override;
    BrowserFiles(const BrowserFiles&) = delete;
    BrowserFiles& operator=(const BrowserFiles&) = delete;

    std::optional<std::string> read(const std::string& path, std::size_t max_bytes) override;
    bool write(const std::string& path, std::string_view contents, Access access) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::vector<std::string> list(const std::string& folder) override;
    // Starts (or queues) the copy to IndexedDB; false only when the folder itself cannot be synced.
    bool sync_folder(const std::string& folder) override;
    // Every save so far is in IndexedDB.
    bool settled() const;

private:
    PosixFiles files_;
    std::shared_ptr<BrowserFlushes> flushes_;  // shared with copies still running in the page
};

}  // namespace solvane
