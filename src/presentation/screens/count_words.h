// A count with its noun, singular for one: "1 stopwatch", "3 stopwatches".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solvane {

inline std::string count_words(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace solvane
