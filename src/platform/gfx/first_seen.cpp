#include "platform/gfx/first_seen.h"

#include <iterator>

namespace solvane {

std::uint64_t FirstSeen::number(const std::shared_ptr<const void>& object) {
    if (!object) return 0;
    Entry& entry = entries_[object.get()];
    if (entry.number == 0 || entry.owner.expired()) entry = Entry{object, next_++};
    return entry.number;
}

void FirstSeen::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace solvane
