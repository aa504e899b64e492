// Writes every character asset into the given asset folder: the runner bodies and the guardian's
// helmet under v1/, the authored heroes under heroes/ and scenes/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cast.h"

namespace {

// Writes to a neighbouring ".next" file and renames it into place, so a failed write leaves the
// previous asset untouched. Being in the same folder keeps the rename within one file system.
bool write_file(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path next = path.string() + ".next";
    {
        // The inner block closes the stream before the rename. The result of making the folder is
        // not looked at above; a missing folder shows up here as a failed write.
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        if (!out.good()) {
            std::fprintf(stderr, "character_gen: cannot write %s\n", next.c_str());
            return false;
        }
    }
    std::filesystem::rename(next, path, ec);
    if (ec) {
        std::fprintf(stderr, "character_gen: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool write_glb(const std::filesystem::path& path, const character_gen::Figure& figure) {
    const std::vector<std::uint8_t> bytes = character_gen::figure_glb(figure);
    return write_file(path, bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <asset folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    using namespace character_gen;
    const std::string helmet = guardian_helmet_obj();
    // The chain stops at the first failure: files already written stay, and later figures are not
    // even built.
    const bool ok = write_glb(root / "v1" / "runner-female.glb", runner_body(true)) &&
                    write_glb(root / "v1" / "runner-male.glb", runner_body(false)) &&
                    write_glb(root / "heroes" / "Lirae.glb", authored_lirae()) &&
                    write_glb(root / "scenes" / "Veska.glb", authored_veska()) &&
                    write_file(root / "v1" / "guardian-helmet.obj", helmet.data(), helmet.size());
    return ok ? 0 : 1;
}
