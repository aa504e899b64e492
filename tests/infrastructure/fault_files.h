// An in-memory folder that can fail any single step of a file operation, stop "the process"
// at it, or cut the power there, after which nothing more happens until restart(). A power cut
// also loses what was not yet synced: file contents written since their last fsync, and every
// rename since the last folder sync (undone newest first).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"

namespace solvane::testing {

class FaultFiles final : public Files {
public:
    enum class Fault { NONE, FAIL, CRASH, POWER_CUT };

    std::map<std::string, std::string> disk;
    std::vector<std::string> steps;  // every step taken since the last restart, e.g. "rename a -> b"

    void inject(Fault fault, int at_step) {
        fault_ = fault;
        fault_step_ = at_step;
    }
    bool crashed() const { return crashed_; }
    // A new process on the same disk, with no fault pending.
    void restart() {
        crashed_ = false;
        fault_ = Fault::NONE;
        steps.clear();
    }

    std::optional<std::string> read(const std::string& path, std::size_t max_bytes) override {
        if (take("read " + path) != Go::ON) return std::nullopt;
        const auto it = disk.find(path);
        if (it == disk.end() || it->second.size() > max_bytes) return std::nullopt;
        return it->second;
    }

    bool write(const std::string& path, std::string_view contents, Access) override {
        if (take("open " + path) != Go::ON) return false;
        disk[path].clear();
        unsynced_contents_.insert(path);
        const Go wrote = take("write " + path);
        if (wrote == Go::STOP) return false;
        if (wrote == Go::FAIL) {
            disk[path] = std::string(contents.substr(0, contents.size() / 2));  // a short write
            return false;
        }
        disk[path] = std::string(contents);
        if (take("fsync " + path) != Go::ON) return false;
        unsynced_contents_.erase(path);
        return take("close " + path) == Go::ON;
    }

    bool rename(const std::string& from, const std::string& to) override {
        if (take("rename " + from + " -> " + to) != Go::ON) return false;
        const auto it = disk.find(from);
        if (it == disk.end()) return false;
        const auto replaced = disk.find(to);
        unsynced_renames_.push_back(
            {from, to, replaced == disk.end() ? std::nullopt : std::optional<std::string>(replaced->second)});
        std::string contents = std::move(it->second);
        disk.erase(it);
        disk[to] = std::move(contents);
        return true;
    }

    bool remove(const std::string& path) override {
        if (take("remove " + path) != Go::ON) return false;
        return disk.erase(path) == 1;
    }

    bool exists(const std::string& path) override {
        // A failed look answers "maybe", as the real one does.
        if (take("exists " + path) != Go::ON) return true;
        return disk.count(path) == 1;
    }

    std::vector<std::string> list(const std::string& folder) override {
        std::vector<std::string> names;
        if (take("list " + folder) != Go::ON) return names;
        for (const auto& [path, contents] : disk) {
            if (folder_of(path) == folder) names.push_back(path.substr(folder.size() + 1));
        }
        return names;
    }

    bool sync_folder(const std::string& folder) override {
        if (take("sync " + folder) != Go::ON) return false;
        unsynced_renames_.clear();
        return true;
    }

private:
    enum class Go { ON, FAIL, STOP };

    Go take(std::string step) {
        if (crashed_) return Go::STOP;
        const int index = static_cast<int>(steps.size());
        steps.push_back(std::move(step));
        if (fault_ == Fault::NONE || index != fault_step_) return Go::ON;
        if (fault_ == Fault::FAIL) return Go::FAIL;
        crashed_ = true;
        if (fault_ == Fault::POWER_CUT) lose_unsynced();
        return Go::STOP;
    }

    void lose_unsynced() {
        for (const std::string& path : unsynced_contents_) {
            if (disk.count(path)) disk[path].clear();
        }
        for (auto rename = unsynced_renames_.rbegin(); rename != unsynced_renames_.rend(); ++rename) {
            disk[rename->from] = std::move(disk[rename->to]);
            if (rename->replaced) {
                disk[rename->to] = *rename->replaced;
            } else {
                disk.erase(rename->to);
            }
        }
        unsynced_contents_.clear();
        unsynced_renames_.clear();
    }

    struct Rename {
        std::string from;
        std::string to;
        std::optional<std::string> replaced;
    };
    std::set<std::string> unsynced_contents_;
    std::vector<Rename> unsynced_renames_;

    Fault fault_ = Fault::NONE;
    int fault_step_ = -1;
    bool crashed_ = false;
};

struct StillClock final : Clock {
    double now = 1'767'225'600.0;  // 2026-01-01 00:00 UTC
    double unix_seconds() const override { return now; }
    std::int64_t monotonic_ms() const override { return 0; }
};

// Bytes that count up, so every drawn id differs and tests stay repeatable.
struct CountingBytes final : SecureRandom {
    std::uint8_t next = 1;
    bool fill(std::uint8_t* out, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) out[i] = next++;
        return true;
    }
};

}  // namespace solvane::testing
