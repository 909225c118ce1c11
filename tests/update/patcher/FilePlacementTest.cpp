// The patcher's file placement, compiled in from the native library, when the downloaded files lie on
// another file system than the folder they go to (the cache on another volume): each file is copied next
// to its target instead of renamed. The copy goes through the folder that was opened beneath the root,
// like a rename, so a folder swapped for a link after it was opened carries nothing outside.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "native/patcher/FilePlacement.h"
#include "support/TempDir.h"
#include "system/IO/ConfinedFolder.h"

namespace {

namespace fs = std::filesystem;
using System::IO::ConfinedFolder;
using Velmora::Patcher::FilePlacement;

dev_t DeviceOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_dev : 0;
}

bool AnyPlacedAsideFile(const fs::path& folder) {
    if (!fs::exists(folder)) return false;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmp") return true;
    return false;
}

struct CrossCase {
    const char* name;
    bool existing;                                      // a file is at the target before
    std::function<void(const fs::path& base)> between;  // done once the root is held
    bool commit;                                        // Commit, else Rollback
    const char* expectedAtTarget;                       // the target's content afterwards ("" when absent)
    const char* heldTarget;                             // where the placed file must be, relative to the base ("" none)
};

TEST(FilePlacementAcrossFileSystems, CopiesThroughTheHeldFolder) {
    const fs::path shm = "/dev/shm";
    TempDir base("gc_placement_");
    if (!fs::is_directory(shm) || DeviceOf(shm) == DeviceOf(base.Path()))
        GTEST_SKIP() << "no second file system for the source";
    const CrossCase cases[] = {
        {"a new file", false, nullptr, true, "new bytes", "root/pkg/a.bin"},
        {"a file replaced", true, nullptr, true, "new bytes", "root/pkg/a.bin"},
        {"a replaced file rolled back", true, nullptr, false, "old bytes", ""},
        {"the held root moved aside and its name made a link out", false,
         [](const fs::path& b) {
             fs::rename(b / "root", b / "moved");
             fs::create_directory_symlink(b / "outside", b / "root");
         },
         true, "", "moved/pkg/a.bin"},
    };
    for (const CrossCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(base.Path() / "root");
        fs::remove_all(base.Path() / "moved");
        fs::remove_all(base.Path() / "outside");
        fs::create_directories(base.Path() / "root" / "pkg");
        fs::create_directories(base.Path() / "outside" / "pkg");
        TempDir source(std::string(shm / "gc_placement_src_"));
        source.Write("2/pkg/a.bin", "new bytes");
        if (c.existing) base.Write("root/pkg/a.bin", "old bytes");

        ConfinedFolder root(base.Path() / "root");
        ConfinedFolder cache(source.Path());
        fs::path joined;
        ASSERT_EQ(root.TryJoin("pkg/a.bin", joined), "");  // the root is held from here on
        if (c.between) c.between(base.Path());
        {
            FilePlacement placement(root, ".patch-aside-2");
            std::string error;
            const bool placed = placement.Place(cache, "2/pkg/a.bin", "pkg/a.bin", error);
            ASSERT_TRUE(placed) << error;
            EXPECT_FALSE(fs::exists(source.Path() / "2" / "pkg" / "a.bin")) << "the source is gone once copied";
            ASSERT_TRUE(placement.SyncFolders(error)) << error;
            if (c.commit) {
                placement.Commit();
            } else {
                placement.Rollback();
            }
        }
        EXPECT_FALSE(fs::exists(base.Path() / "outside" / "pkg" / "a.bin")) << "nothing lands outside";
        if (*c.heldTarget != '\0') {
            EXPECT_EQ(TempDir::Read(base.Path() / c.heldTarget), "new bytes");
        }
        const fs::path target = base.Path() / (c.between ? "moved" : "root") / "pkg" / "a.bin";
        if (*c.expectedAtTarget != '\0') {
            EXPECT_EQ(TempDir::Read(target), c.expectedAtTarget);
        }
        EXPECT_FALSE(AnyPlacedAsideFile(base.Path())) << "no copy left aside";
    }
}

// The aside folder (left by a run that ended part-way, or made by this change) is removed through the held
// root however the change ends: with the root moved aside and its name made a link to a folder that has an
// entry of the aside folder's name, that entry stays, and the real aside folder goes.
TEST(FilePlacementHeldRoot, DropsTheAsideFolderThroughTheHeldRoot) {
    enum class End { Commit, Rollback, Destroyed };
    const struct {
        const char* name;
        End end;
        const char* expectedAtTarget;
    } cases[] = {
        {"committed", End::Commit, "new bytes"},
        {"rolled back", End::Rollback, "old bytes"},
        {"destroyed part-way", End::Destroyed, "old bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base("gc_placement_");
        base.Write("root/pkg/a.bin", "old bytes");
        base.Write("root/.patch-aside-2/left/over.bin", "left over");
        base.Write("source/2/pkg/a.bin", "new bytes");
        base.Write("outside/.patch-aside-2/keep.bin", "kept");
        fs::create_directory_symlink(base.Path() / "outside", base.Path() / "root/.patch-aside-2/left/out");

        ConfinedFolder root(base.Path() / "root");
        ConfinedFolder cache(base.Path() / "source");
        fs::path joined;
        ASSERT_EQ(root.TryJoin("pkg/a.bin", joined), "");  // the root is held from here on
        fs::rename(base.Path() / "root", base.Path() / "moved");
        fs::create_directory_symlink(base.Path() / "outside", base.Path() / "root");
        {
            FilePlacement placement(root, ".patch-aside-2");
            EXPECT_FALSE(fs::exists(base.Path() / "moved/.patch-aside-2/left")) << "what was left is cleared";
            std::string error;
            ASSERT_TRUE(placement.Place(cache, "2/pkg/a.bin", "pkg/a.bin", error)) << error;
            EXPECT_TRUE(fs::exists(base.Path() / "moved/.patch-aside-2")) << "the old file is set aside";
            if (c.end == End::Commit) placement.Commit();
            if (c.end == End::Rollback) placement.Rollback();
        }
        EXPECT_EQ(TempDir::Read(base.Path() / "outside/.patch-aside-2/keep.bin"), "kept");
        EXPECT_FALSE(fs::exists(base.Path() / "moved/.patch-aside-2"));
        EXPECT_EQ(TempDir::Read(base.Path() / "moved/pkg/a.bin"), c.expectedAtTarget);
    }
}

}  // namespace
