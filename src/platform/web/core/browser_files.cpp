/*
 * Passes file operations to the in-memory folder and copies that folder to IndexedDB after a
 * successful sync. The schedule decides whether a request starts a copy now, and each finished
 * copy reports back to it, which may start another. The schedule is shared, so a copy still
 * running in the page can outlast the object that began it.
 */
#include "platform/web/core/browser_files.h"

#include <emscripten.h>

#include "platform/files/flush_schedule.h"

namespace solvane {

struct BrowserFlushes {
    FlushSchedule schedule;
};

namespace {

// The page reads Module.solvaneSaving before a tab closes (see index.html).
EM_JS(void, show_saving, (int saving), { Module.solvaneSaving = !!saving; });

// With false, syncfs copies from memory to IndexedDB; it returns before the copy is done, and the
// result arrives in the callback.
EM_JS(void, copy_to_indexeddb, (void* token), {
    FS.syncfs(false, function(error) {
        if (error) console.warn("saving to IndexedDB failed:", error);
        Module._solvane_flush_finished(token, error ? 0 : 1);
    });
});

void start_copy(const std::shared_ptr<BrowserFlushes>& flushes) {
    show_saving(1);
    // The page can only hold a raw pointer, so the weak pointer lives on the heap until
    // solvane_flush_finished takes it back.
    copy_to_indexeddb(new std::weak_ptr<BrowserFlushes>(flushes));
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void solvane_flush_finished(void* token, int ok) {
    // Owning the token here frees it on every return path, so each token may be reported only
    // once.
    const std::unique_ptr<std::weak_ptr<BrowserFlushes>> owner(static_cast<std::weak_ptr<BrowserFlushes>*>(token));
    const std::shared_ptr<BrowserFlushes> flushes = owner->lock();
    if (!flushes) return;
    if (flushes->schedule.finished(ok != 0)) start_copy(flushes);
    else show_saving(flushes->schedule.settled() ? 0 : 1);
}

BrowserFiles::BrowserFiles() : flushes_(std::make_shared<BrowserFlushes>()) {}

BrowserFiles::~BrowserFiles() = default;

std::optional<std::string> BrowserFiles::read(const std::string& path, std::size_t max_bytes) {
    return files_.read(path, max_bytes);
}

bool BrowserFiles::write(const std::string& path, std::string_view contents, Access access) {
    return files_.write(path, contents, access);
}

bool BrowserFiles::rename(const std::string& from, const std::string& to) { return files_.rename(from, to); }

bool BrowserFiles::remove(const std::string& path) { return files_.remove(path); }

bool BrowserFiles::exists(const std::string& path) { return files_.exists(path); }

std::vector<std::string> BrowserFiles::list(const std::string& folder) { return files_.list(folder); }

bool BrowserFiles::sync_folder(const std::string& folder) {
    if (!files_.sync_folder(folder)) return false;
    if (flushes_->schedule.request()) start_copy(flushes_);
    return true;
}

bool BrowserFiles::settled() const { return flushes_->schedule.settled(); }

}  // namespace solvane
