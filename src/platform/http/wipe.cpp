#include "platform/http/http.h"

#include <string.h>

namespace solvane {

void wipe(std::string& secret) {
    // explicit_bzero is not optimised away even though the text is released right after.
    if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
    secret.clear();
    secret.shrink_to_fit();
}

}  // namespace solvane
