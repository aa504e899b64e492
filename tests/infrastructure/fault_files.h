// An in-memory folder that can fail any single step of a file operation or stop "the process"
// at it, after which nothing more happens until restart(): what is left is what a crash leaves.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"

namespace solvane::testing {

class FaultFiles final : public Files {
public:
    enum class Fault { NONE, FAIL, CRASH };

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
        const Go wrote = take("write " + path);
        if (wrote == Go::STOP) return false;
        if (wrote == Go::FAIL) {
            disk[path] = std::string(contents.substr(0, contents.size() / 2));  // a short write
            return false;
        }
        disk[path] = std::string(contents);
        return take("fsync " + path) == Go::ON && take("close " + path) == Go::ON;
    }

    bool rename(const std::string& from, const std::string& to) override {
        if (take("rename " + from + " -> " + to) != Go::ON) return false;
        const auto it = disk.find(from);
        if (it == disk.end()) return false;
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

    bool sync_folder(const std::string& folder) override { return take("sync " + folder) == Go::ON; }

private:
    enum class Go { ON, FAIL, STOP };

    Go take(std::string step) {
        if (crashed_) return Go::STOP;
        const int index = static_cast<int>(steps.size());
        steps.push_back(std::move(step));
        if (fault_ == Fault::NONE || index != fault_step_) return Go::ON;
        if (fault_ == Fault::FAIL) return Go::FAIL;
        crashed_ = true;
        return Go::STOP;
    }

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
