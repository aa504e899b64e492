// Which sign boards the street needs: every sign text that a part of "street.json" names,
// with the shape of the panel that shows it and the shop's band colour, plus the signs the
// street swaps in by itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace texture_gen {

struct SignRequest {
    std::string text;
    std::string key;    // the texture is "sign_" + key + ".png"
    double aspect = 4;  // panel length / height
    std::string band;   // hex colour of the shop's sign band; empty when it has none
};

// Matches how the game finds a sign's texture: lower case, every byte that is not an ASCII
// letter, digit or "_" replaced by "_".
std::string sign_key(const std::string& text);

// One request per key, in the order first met; nothing (and `error` set) when the file
// cannot be read or parsed.
std::optional<std::vector<SignRequest>> street_signs(const std::string& street_path, std::string& error);

}  // namespace texture_gen
