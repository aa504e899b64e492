// solvane-audio-gen OUT_DIR: composes our music and cue sounds and writes them as Ogg
// Vorbis under OUT_DIR (music/, sfx/) with the credits text of the settings screen.
// The same build gives the same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "compositions.h"
#include "cues.h"
#include "ogg_encoder.h"

namespace {
constexpr float MUSIC_QUALITY = 0.4f;  // about 128 kbit/s stereo
constexpr float CUE_QUALITY = 0.5f;

// Binary mode keeps the line ends the same on every platform. If the file cannot be opened, the
// writes do nothing and the stream converts to false.
bool write_credits(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << MENU_TITLE << " · Menu\n"
        << GAMEPLAY_TITLE << " · Gameplay\n"
        << "Both tracks were composed for this game by Solvane’s own music generator and rendered as seamless "
           "Ogg Vorbis loops. They are our own work and ship with the game under its licence; no outside "
           "recordings are used.\n"
        << "\n"
        << "Interface and run cues: synthesised by the same generator, also our own work.\n";
    return static_cast<bool>(out);
}
}  // namespace

// Exit codes: 0 when everything was written, 1 when a directory or file failed, 2 for a wrong
// argument count.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: solvane-audio-gen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code made;
    // Directories that already exist are no error, so a repeated run writes over the earlier
    // files.
    std::filesystem::create_directories(out / "music", made);
    std::filesystem::create_directories(out / "sfx", made);
    if (made) {
        std::fprintf(stderr, "solvane-audio-gen: cannot create %s: %s\n", out.string().c_str(), made.message().c_str());
        return 1;
    }
    std::string error;
    const auto write_music = [&](const char* file, const char* title, const StereoLoop& loop) {
        // Left goes before right, the channel order Vorbis expects for stereo.
        return write_ogg_vorbis((out / "music" / file).string(), {&loop.left, &loop.right}, RATE, MUSIC_QUALITY, title, error);
    };
    // The && stops at the first failure, so the gameplay track is not even composed if the menu
    // track could not be written.
    bool ok = write_music("menu.ogg", MENU_TITLE, compose_menu()) && write_music("gameplay.ogg", GAMEPLAY_TITLE, compose_gameplay());
    for (const CueSound& cue : compose_cues()) {
        // Testing ok first skips the remaining files after a failure and keeps the first error
        // message from being overwritten.
        ok = ok && write_ogg_vorbis((out / "sfx" / (cue.id + ".ogg")).string(), {&cue.mono}, RATE, CUE_QUALITY, cue.id, error);
    }
    if (ok && !write_credits(out / "credits.txt")) {
        error = "credits.txt cannot be written";
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "solvane-audio-gen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
