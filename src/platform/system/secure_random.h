// Unpredictable bytes for identifiers and tickets. An interface so tests can supply
// fixed bytes or a source that fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace solvane {

class SecureRandom {
public:
    virtual ~SecureRandom() = default;
    // Fills all of `out`, or returns false and leaves nothing usable.
    virtual bool fill(std::uint8_t* out, std::size_t count) = 0;
};

// The operating system's source (getrandom on Linux and Android).
class SystemRandom final : public SecureRandom {
public:
    bool fill(std::uint8_t* out, std::size_t count) override;
};

// `count` random bytes as lower-case hexadecimal, or the empty text when the source fails.
std::string random_hex(SecureRandom& source, std::size_t count);

}  // namespace solvane
