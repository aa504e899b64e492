/*
 * Turns the page's own query into a link and can remove that query again. The link is rebuilt from
 * the mode and runner parameters alone, with each plus sign written as %20, so a runner of "A B"
 * ends as runner=A%20B.
 */
#include "platform/web/core/page_address.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace solvane {
namespace {

// Empty when the address has no challenge; the texts stay percent-encoded, as in a link.
EM_JS(char*, challenge_link, (), {
    var query = new URLSearchParams(location.search);
    if (!query.has("mode")) return 0;
    var kept = new URLSearchParams();
    kept.set("mode", query.get("mode"));
    if (query.has("runner")) kept.set("runner", query.get("runner"));
    var link = location.protocol + "//" + location.host + "/play?" + kept.toString().split("+").join("%20");
    var size = lengthBytesUTF8(link) + 1;
    var text = _malloc(size);
    stringToUTF8(link, text, size);
    return text;
});

// Replacing the history entry changes the address without a reload and keeps other parameters.
EM_JS(void, drop_challenge, (), {
    var address = new URL(location.href);
    address.searchParams.delete("mode");
    address.searchParams.delete("runner");
    history.replaceState(history.state, "", address.toString());
});

}  // namespace

std::optional<std::string> PageAddress::opening_link() {
    // The script allocates the text with malloc, so it must be released with free.
    const std::unique_ptr<char, decltype(&std::free)> link(challenge_link(), &std::free);
    if (!link) return std::nullopt;
    return std::string(link.get());
}

void PageAddress::forget_opening_link() { drop_challenge(); }

}  // namespace solvane
