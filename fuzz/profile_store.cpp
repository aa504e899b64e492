// Any bytes as the main file and its backup (split at the first 0xFF byte, which UTF-8 never
// holds): loading picks what the rules say, a save afterwards lands or changes nothing, and a
// file that could not be read is never destroyed by it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "infrastructure/fault_files.h"
#include "infrastructure/local_profile/profile.h"

using solvane::TovrinProfile;
namespace testing = solvane::testing;

namespace {

const std::string PATH = "/data/tovrin_run.json";
const std::string BACKUP = PATH + ".bak";

void check(bool holds) {
    if (!holds) std::abort();
}

bool kept_somewhere(const testing::FaultFiles& files, const std::string& contents) {
    for (const auto& [path, held] : files.disk) {
        if (held == contents) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t split = input.find('\xff');
    testing::FaultFiles files;
    testing::CountingBytes random;
    testing::StillClock clock;
    files.disk[PATH] = input.substr(0, split);
    if (split != std::string::npos) files.disk[BACKUP] = input.substr(split + 1);
    const auto main_read = TovrinProfile::parse_valid(files.disk[PATH]);
    const auto backup_read = split == std::string::npos ? std::nullopt : TovrinProfile::parse_valid(files.disk[BACKUP]);

    TovrinProfile profile(files, random, clock, PATH);
    profile.load_local();
    if (main_read) {
        check(profile.data() == *main_read && profile.warning().empty());
    } else if (backup_read) {
        check(profile.data() == *backup_read && profile.warning() == TovrinProfile::RECOVERED);
    } else {
        check(profile.warning() == TovrinProfile::UNREADABLE);
    }
    const auto before_disk = files.disk;

    const TovrinProfile::Document before = profile.data();
    const bool saved = profile.select_hero(profile.selected_hero());
    check(saved || profile.data() == before);
    for (const auto& [path, contents] : before_disk) {
        if (!TovrinProfile::parse_valid(contents)) check(kept_somewhere(files, contents));
    }
    TovrinProfile reloaded(files, random, clock, PATH);
    reloaded.load_local();
    check(reloaded.data() == profile.data());
    return 0;
}
