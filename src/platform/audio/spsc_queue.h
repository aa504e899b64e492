// A fixed ring that exactly one thread fills and exactly one other thread empties.
// Neither side ever waits: a full ring refuses the item, so the main thread can never
// stall behind the audio callback, nor the callback behind the main thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace solvane {

template <typename T, std::size_t CAPACITY>
class SpscQueue {
    static_assert(std::is_trivially_copyable_v<T>, "items cross threads by copy");
    static_assert(CAPACITY > 0 && (CAPACITY & (CAPACITY - 1)) == 0, "capacity is a power of two");

public:
    bool push(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == CAPACITY) return false;
        slots_[tail & (CAPACITY - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool pop(T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        item = slots_[head & (CAPACITY - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, CAPACITY> slots_{};
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace solvane
