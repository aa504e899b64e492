#include "platform/system/secure_random.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace solvane {

// getentropy is the kernel's random source on Linux and the browser's crypto in WebAssembly;
// it hands out at most 256 bytes a call.
bool SystemRandom::fill(std::uint8_t* out, std::size_t count) {
    constexpr std::size_t MOST_PER_CALL = 256;
    for (std::size_t done = 0; done < count; done += MOST_PER_CALL) {
        if (getentropy(out + done, std::min(MOST_PER_CALL, count - done)) != 0) return false;
    }
    return true;
}

std::string random_hex(SecureRandom& source, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    if (!source.fill(bytes.data(), count)) return {};
    static const char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::uint8_t b : bytes) {
        text += DIGITS[b >> 4];
        text += DIGITS[b & 15];
    }
    return text;
}

}  // namespace solvane
