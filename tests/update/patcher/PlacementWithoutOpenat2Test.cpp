// The patcher's file placement where the kernel has no openat2 or a sandbox refuses it: the folders are
// then opened with an ordinary openat and kept only when they lie beneath the root. Files still go into
// folders made on the way, replace and put back what was there, and a folder made a link out of the
// root carries nothing outside; a link that stays inside is followed. Each answer (ENOSYS, EPERM) runs
// in a child process of its own, whose openat2 is filtered.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "native/patcher/FilePlacement.h"
#include "support/NoOpenat2.h"
#include "support/TempDir.h"
#include "system/IO/ConfinedFolder.h"

namespace {

namespace fs = std::filesystem;
using System::IO::ConfinedFolder;
using Velmora::Patcher::FilePlacement;

struct PlacementCase {
    const char* name;
    std::function<void(const fs::path& base)> before;  // after root/pkg/old.bin ("old") and src/a.bin ("new")
    const char* to;                                    // where src/a.bin goes; null: pkg/old.bin is removed
    bool accepted;
    bool commit;                                             // Commit, else Rollback
    std::vector<std::pair<const char*, const char*>> after;  // relative to the base, and content ("" absent)
};

void CheckPlacements() {
    const auto aliasInside = [](const fs::path& b) {
        fs::create_directory_symlink(b / "root" / "pkg", b / "root" / "alias");
    };
    const auto pkgOut = [](const fs::path& b) {
        fs::remove_all(b / "root" / "pkg");
        fs::create_directory_symlink(b / "outside", b / "root" / "pkg");
    };
    const PlacementCase cases[] = {
        {"into folders not made yet", nullptr, "new/deep/a.bin", true, true, {{"root/new/deep/a.bin", "new"}}},
        {"over a file", nullptr, "pkg/old.bin", true, true, {{"root/pkg/old.bin", "new"}}},
        {"over a file, rolled back", nullptr, "pkg/old.bin", true, false, {{"root/pkg/old.bin", "old"}}},
        {"a removal", nullptr, nullptr, true, true, {{"root/pkg/old.bin", ""}}},
        {"a removal rolled back", nullptr, nullptr, true, false, {{"root/pkg/old.bin", "old"}}},
        {"through a folder made a link out", pkgOut, "pkg/a.bin", false, true, {{"outside/a.bin", ""}}},
        {"into folders not made yet behind a link out", pkgOut, "pkg/new/a.bin", false, true, {{"outside/new", ""}}},
        {"through a relative link out",
         [](const fs::path& b) { fs::create_directory_symlink("../outside", b / "root" / "up"); },
         "up/a.bin",
         false,
         true,
         {{"outside/a.bin", ""}}},
        {"through a link that stays inside", aliasInside, "alias/a.bin", true, true, {{"root/pkg/a.bin", "new"}}},
        {"into a folder not made yet behind a link that stays inside",
         aliasInside,
         "alias/new/a.bin",
         true,
         true,
         {{"root/pkg/new/a.bin", "new"}}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base("gc_placement_no2_");
        base.Write("root/pkg/old.bin", "old");
        base.Write("src/a.bin", "new");
        fs::create_directories(base.Path() / "outside");
        if (c.before) c.before(base.Path());
        ConfinedFolder root(base.Path() / "root");
        ConfinedFolder source(base.Path() / "src");
        std::string error;
        {
            FilePlacement placement(root, ".patch-aside-1");
            const bool done = c.to != nullptr ? placement.Place(source, "a.bin", c.to, error)
                                              : placement.Remove("pkg/old.bin", error);
            EXPECT_EQ(done, c.accepted) << error;
            if (done) {
                EXPECT_TRUE(placement.SyncFolders(error)) << error;
                if (c.commit) {
                    placement.Commit();
                } else {
                    placement.Rollback();
                }
            }
        }
        for (const auto& [relative, content] : c.after) {
            const fs::path file = base.Path() / relative;
            if (*content == '\0') {
                EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << relative;
            } else {
                EXPECT_EQ(TempDir::Read(file), content) << relative;
            }
        }
        EXPECT_FALSE(fs::exists(base.Path() / "root" / ".patch-aside-1")) << "the aside folder is gone";
        EXPECT_TRUE(fs::is_empty(base.Path() / "outside")) << "nothing lands outside";
    }
}

TEST(FilePlacementWithoutOpenat2, PlacesInsideTheRootOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int answer : {ENOSYS, EPERM}) {
        EXPECT_EXIT(
            {
                RefuseOpenat2(answer);
                CheckPlacements();
                std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << std::strerror(answer);
    }
}

}  // namespace
