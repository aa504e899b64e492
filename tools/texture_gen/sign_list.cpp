/*
 * Collects the sign texts in the street's JSON, each with a file-name key, a board shape and a
 * band colour. street_signs walks the plan, the horizon and the obstacles in turn; scan_parts
 * picks out parts whose material carries a sign, and add drops repeated keys. The first request
 * for a key wins, so the walk starts with the plan, the one section that supplies band colours.
 * Entries of an unexpected shape are skipped silently; only an unreadable file or one that is not
 * a JSON object is an error.
 */
#include "sign_list.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace texture_gen {

namespace {

using Json = nlohmann::json;

// The street puts this sign on a hardware shop in place of its own (see the street scene).
constexpr const char* SWAPPED_IN = "SIMVA HARDWARE";
constexpr const char* SWAPPED_OUT = "ORENA HARDWARE";

// Compares keys, not texts, because the key is what tells the signs apart later: "A-B" and "a b"
// both become a_b, and the second is dropped with its aspect and band.
void add(std::vector<SignRequest>& out, const std::string& text, double aspect, const std::string& band) {
    const std::string key = sign_key(text);
    for (const SignRequest& r : out)
        if (r.key == key) return;
    out.push_back({text, key, aspect, band});
}

void scan_parts(const Json& parts, const std::string& band, std::vector<SignRequest>& out) {
    if (!parts.is_array()) return;
    for (const Json& part : parts) {
        if (!part.is_object()) continue;
        const auto material = part.find("material");
        if (material == part.end() || !material->is_object()) continue;
        const auto sign = material->find("sign");
        // The text is the array's first element; the empty test must come before it is read.
        if (sign == material->end() || !sign->is_array() || sign->empty() || !(*sign)[0].is_string()) continue;
        // Used when the part has no usable scale. Otherwise it is width over height: a scale of
        // 3.0 by 0.6 gives 5. The test for a positive height prevents a division by zero.
        double aspect = 4.0;
        const auto scale = part.find("scale");
        if (scale != part.end() && scale->is_array() && scale->size() >= 2 && (*scale)[0].is_number() &&
            (*scale)[1].is_number() && (*scale)[1].get<double>() > 0.0)
            aspect = (*scale)[0].get<double>() / (*scale)[1].get<double>();
        add(out, (*sign)[0].get<std::string>(), aspect, band);
    }
}

}  // namespace

std::string sign_key(const std::string& text) {
    std::string key = text;
    for (char& c : key) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool keep = upper || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        // Works byte by byte, so a letter outside ASCII becomes one underscore per UTF-8 byte:
        // "Café 1" gives caf___1.
        c = upper ? static_cast<char>(c - 'A' + 'a') : keep ? c : '_';
    }
    return key;
}

std::optional<std::vector<SignRequest>> street_signs(const std::string& street_path, std::string& error) {
    std::ifstream in(street_path, std::ios::binary);
    if (!in) {
        error = "cannot read " + street_path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
    // next.
    const Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = street_path + " is not a JSON object";
        return std::nullopt;
    }
    std::vector<SignRequest> out;
    const auto plan = doc.find("plan");
    if (plan != doc.end() && plan->is_array()) {
        for (const Json& entry : *plan) {
            if (!entry.is_object()) continue;
            const auto band = entry.find("band");
            const std::string band_hex = band != entry.end() && band->is_string() ? band->get<std::string>() : "";
            if (const auto parts = entry.find("parts"); parts != entry.end()) scan_parts(*parts, band_hex, out);
        }
    }
    if (const auto horizon = doc.find("horizon"); horizon != doc.end()) scan_parts(*horizon, "", out);
    if (const auto obstacles = doc.find("obstacles"); obstacles != doc.end() && obstacles->is_object())
        for (const char* list : {"jump", "duck"})
            if (const auto models = obstacles->find(list); models != obstacles->end() && models->is_array())
                for (const Json& model : *models) scan_parts(model, "", out);
    // The swapped-in sign takes the shape of the board it replaces.
    double aspect = 4.0;
    // Needs the finished list. If the street lacks that board, the aspect stays 4.
    for (const SignRequest& r : out)
        if (r.key == sign_key(SWAPPED_OUT)) aspect = r.aspect;
    // Has no effect if the street already names this text; the entry found there is kept.
    add(out, SWAPPED_IN, aspect, "");
    return out;
}

}  // namespace texture_gen
