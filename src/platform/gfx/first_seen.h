// Numbers shared objects in the order they are first met. Sorting draws on these numbers gives
// the same order in every run, where sorting on addresses follows wherever the allocator put
// things, and coplanar surfaces then swap from one run to the next.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace solvane {

class FirstSeen {
public:
    // The object's number; a new one (the next) the first time it is met, or when an object that
    // is gone left it its address.
    std::uint64_t number(const std::shared_ptr<const void>& object);
    // Forgets the objects that are gone.
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        std::uint64_t number = 0;
    };
    std::unordered_map<const void*, Entry> entries_;
    std::uint64_t next_ = 1;
};

}  // namespace solvane
