#include "platform/system/secure_random.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

namespace solvane {

bool SystemRandom::fill(std::uint8_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(out + done, count - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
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
