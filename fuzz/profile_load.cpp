// Any bytes as a save file: reading never crashes, never throws, and a document it accepts
// is one that reads back as itself after it is written again (its repairs are final).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "infrastructure/local_profile/profile.h"

using solvane::TovrinProfile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::optional<TovrinProfile::Document> document = TovrinProfile::parse_valid(text);
    if (!document) return 0;
    const std::optional<TovrinProfile::Document> again = TovrinProfile::parse_valid(document->dump());
    if (!again || *again != *document) std::abort();
    for (const char* key : {"water", "stopwatches", "best", "assisted_best", "league_best", "unified_assisted_best", "quiz_day"}) {
        const auto& value = (*document)[key];
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
            value.get<std::int64_t>() > TovrinProfile::COUNTER_LIMIT) {
            std::abort();
        }
    }
    return 0;
}
