/*
 * Carries out the Files operations with POSIX calls and reports each failure through the return
 * value. Small helpers retry opening and flushing after a signal, and a scoped descriptor closes
 * the file on every early return. Reading keeps to the caller's size cap even if the file grows
 * meanwhile; writing succeeds only after the flush and the close have both succeeded.
 */
#include "platform/files/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace solvane {
namespace {

// One open file descriptor, closed when it goes out of scope unless closed by hand.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // close() can report a delayed write error, so a writer must look at it.
    bool close() {
        const int fd = fd_;
        // Cleared before the close, so the destructor cannot close the same number again after it
        // may have been reused for another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Tries again when a signal interrupts the open; O_CLOEXEC keeps the descriptor from leaking into
// a program started later.
int open_retrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool fsync_retrying(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

std::optional<std::string> PosixFiles::read(const std::string& path, std::size_t max_bytes) {
    Descriptor file(open_retrying(path.c_str(), O_RDONLY));
    if (!file.valid()) return std::nullopt;
    struct stat info{};
    // The size is meaningful only for a regular file, so folders, pipes and devices are refused
    // here.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uint64_t>(info.st_size) > max_bytes) return std::nullopt;
    std::string contents;
    // The spare byte lets an unchanged file finish without growing the buffer: for 10 bytes, the
    // first read can fill 10 of 11 and the next returns 0.
    contents.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    // Read one byte past the size seen: a file that grew since fstat must still respect the cap.
    for (;;) {
        if (filled == contents.size()) {
            if (contents.size() > max_bytes) return std::nullopt;
            // With a cap of 100 and a file first seen at 10 bytes, the buffer grows from 11 to 23,
            // 47, 95 and then 101. If even 101 bytes fill up, the file is over the cap and the
            // read gives up.
            contents.resize(std::min(max_bytes + 1, contents.size() * 2 + 1));
        }
        const ssize_t got = ::read(file.get(), contents.data() + filled, contents.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > max_bytes) return std::nullopt;
    contents.resize(filled);
    return contents;
}

bool PosixFiles::write(const std::string& path, std::string_view contents, Access access) {
    const mode_t mode = access == Access::SECRET ? 0600 : 0644;
    Descriptor file(open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode));
    if (!file.valid()) return false;
    // A file left by an earlier write keeps its old mode through O_CREAT; a secret must not.
    if (access == Access::SECRET && ::fchmod(file.get(), 0600) != 0) return false;
    std::size_t done = 0;
    while (done < contents.size()) {
        // A write may take only part of the data, so the next one continues from the count already
        // written.
        const ssize_t wrote = ::write(file.get(), contents.data() + done, contents.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (!fsync_retrying(file.get())) return false;
    return file.close();
}

bool PosixFiles::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFiles::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool PosixFiles::exists(const std::string& path) {
    struct stat info{};
    // Looks at the entry itself without following a link, so a dangling link counts as existing.
    // So does a path hidden by, say, a permission error.
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::vector<std::string> PosixFiles::list(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

bool PosixFiles::sync_folder(const std::string& folder) {
    // A folder can only be opened for reading, which is enough to fsync it.
    Descriptor dir(open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (!dir.valid()) return false;
    return fsync_retrying(dir.get());
}

}  // namespace solvane
