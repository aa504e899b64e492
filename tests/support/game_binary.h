// The game binary of this build, run headless as a player's machine would start it: its exit
// status and everything it printed, the "TOVRIN_RUN" lines among it.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace solvane::testing {

inline std::pair<int, std::string> run_game_binary(const std::string& arguments) {
    // Every binary of a build lands at the top of the build folder, beside this test.
    const std::string binary = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "solvane").string();
    // The driver's own allocations outlive the process; the leak checker has no say here.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 '" + binary + "' " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Writes `text` to `path`; the path, for a command line.
inline std::string write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

}  // namespace solvane::testing
