// Numbers things in the order they are first met. Sorting draws on these numbers gives the same
// order in every run, where sorting on addresses follows wherever the allocator put things, and
// coplanar surfaces then swap from one run to the next.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>

namespace solvane {

// Each key keeps its number while the object that first brought it lives.
template <class Key>
class FirstSeenNumbers {
public:
    // The key's number; the next one the first time it is met, or once its object is gone.
    std::uint64_t number(const Key& key, const std::shared_ptr<const void>& object) {
        Entry& entry = entries_[key];
        if (entry.number == 0 || entry.owner.expired()) entry = Entry{object, next_++};
        return entry.number;
    }
    // Forgets the keys whose object is gone.
    void sweep() {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
    }

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        std::uint64_t number = 0;
    };
    std::map<Key, Entry> entries_;
    std::uint64_t next_ = 1;
};

// Shared objects by identity: none is 0, and an object at the address of one that is gone is
// new.
class FirstSeen {
public:
    std::uint64_t number(const std::shared_ptr<const void>& object) {
        return object ? numbers_.number(object.get(), object) : 0;
    }
    void sweep() { numbers_.sweep(); }

private:
    FirstSeenNumbers<const void*> numbers_;
};

}  // namespace solvane
