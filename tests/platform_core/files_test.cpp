/*
 * Exercises file access and the choice and creation of the data folder on the real file system.
 * Each test that touches the disk works in a TempDir of its own and checks results through the
 * same interface, or through stat where permission bits matter. Failures are expected as false, an
 * empty optional or an empty list.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "platform/files/data_folder.h"
#include "platform/files/posix_files.h"
#include "support/temp_dir.h"

namespace solvane {
namespace {

using testing::TempDir;

// Keeps only the permission bits, dropping the file type that st_mode also holds. If stat fails,
// the zeroed struct gives 0 and the failure is recorded with the path.
mode_t mode_of(const std::string& path) {
    struct stat info{};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(PosixFiles, WriteThenReadWithinTheCap) {
    TempDir dir;
    PosixFiles files;
    const std::string path = dir.file("a.json");
    EXPECT_FALSE(files.read(path, 100).has_value());
    EXPECT_FALSE(files.exists(path));
    ASSERT_TRUE(files.write(path, "hello", Files::Access::ORDINARY));
    EXPECT_TRUE(files.exists(path));
    // The cap is inclusive and never shortens: five bytes pass a cap of 5, and a cap of 4 gives no
    // value at all.
    EXPECT_EQ(files.read(path, 5).value_or("?"), "hello");
    EXPECT_FALSE(files.read(path, 4).has_value()) << "one byte over the cap";
    ASSERT_TRUE(files.write(path, "", Files::Access::ORDINARY));
    // An empty file is a present, empty string. The "?" fallback keeps it apart from a failed
    // read.
    EXPECT_EQ(files.read(path, 5).value_or("?"), "");
    EXPECT_FALSE(files.read(dir.path(), 1000).has_value()) << "a folder is not a file";
}

TEST(PosixFiles, SecretFilesAreOwnerOnlyEvenWhenTheyExistedBefore) {
    TempDir dir;
    PosixFiles files;
    const std::string path = dir.file("session.json");
    // The unnamed stream closes at the end of this statement, so the file exists with its old text
    // before its mode is changed.
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(files.write(path, "secret", Files::Access::SECRET));
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_EQ(files.read(path, 100).value_or("?"), "secret");
}

TEST(PosixFiles, ReplaceLeavesOnlyTheNewFile) {
    TempDir dir;
    PosixFiles files;
    const std::string path = dir.file("cache.json");
    ASSERT_TRUE(replace_file(files, path, "one", Files::Access::ORDINARY));
    ASSERT_TRUE(replace_file(files, path, "two", Files::Access::ORDINARY));
    EXPECT_EQ(files.read(path, 100).value_or("?"), "two");
    // The exact listing also catches a helper file left behind by either replacement.
    EXPECT_EQ(files.list(dir.path()), std::vector<std::string>{"cache.json"});
}

TEST(PosixFiles, RenameRemoveAndList) {
    TempDir dir;
    PosixFiles files;
    ASSERT_TRUE(files.write(dir.file("a"), "A", Files::Access::ORDINARY));
    ASSERT_TRUE(files.write(dir.file("b"), "B", Files::Access::ORDINARY));
    // The target already exists, and rename must replace it: b then reads "A". The source is gone
    // afterwards, so renaming a once more fails.
    ASSERT_TRUE(files.rename(dir.file("a"), dir.file("b")));
    EXPECT_EQ(files.read(dir.file("b"), 10).value_or("?"), "A");
    EXPECT_FALSE(files.rename(dir.file("a"), dir.file("c")));
    ASSERT_TRUE(files.write(dir.file("c"), "C", Files::Access::ORDINARY));
    std::vector<std::string> names = files.list(dir.path());
    // Sorted first because the test doesn't rely on the order in which list returns names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(files.remove(dir.file("c")));
    EXPECT_FALSE(files.remove(dir.file("c")));
    EXPECT_TRUE(files.sync_folder(dir.path()));
    EXPECT_FALSE(files.sync_folder(dir.file("missing")));
    EXPECT_TRUE(files.list(dir.file("missing")).empty());
}

TEST(DataFolder, PathFromTheEnvironment) {
    // The first path counts only when it is absolute; null, empty or relative, it gives way to the
    // home folder. A null expected path means that neither value is usable.
    struct Case { const char* xdg; const char* home; const char* path; };
    const Case cases[] = {
        {"/data", "/home/a", "/data/solvane"},
        {nullptr, "/home/a", "/home/a/.local/share/solvane"},
        {"", "/home/a", "/home/a/.local/share/solvane"},
        {"relative/data", "/home/a", "/home/a/.local/share/solvane"},
        {nullptr, nullptr, nullptr},
        {nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "none");
        const std::optional<std::string> path = data_folder_path(c.xdg, c.home);
        if (c.path) {
            EXPECT_EQ(path.value_or("?"), c.path);
        } else {
            EXPECT_FALSE(path.has_value());
        }
    }
}

TEST(DataFolder, CreatedOwnerOnlyWithItsParents) {
    TempDir dir;
    // Neither share nor deeper exists yet, so the call has to create three levels.
    const std::string folder = dir.file("share/deeper/solvane");
    ASSERT_TRUE(make_private_folder(folder));
    EXPECT_EQ(mode_of(folder), 0700u);
    EXPECT_TRUE(make_private_folder(folder)) << "an existing folder is fine";
    std::ofstream(dir.file("plain")) << "x";
    // A plain file already holds this name, so success would promise a folder that isn't there.
    EXPECT_FALSE(make_private_folder(dir.file("plain")));
}

}  // namespace
}  // namespace solvane
