// The join beneath a held root, for paths whose folders do not exist yet below hostile entries: links
// that loop, lead to a file, to the root itself, above it or to an absolute place inside or outside;
// a FIFO and a file where a folder should be; overlong and dotted names; and folders that appear,
// turn into files or links between one join and the next. Each gives SafePath's own verdict and path,
// on the first call (the root opened) and on later ones (the root held).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "system/IO/ConfinedFolder.h"
#include "system/IO/SafePath.h"

namespace {

namespace fs = std::filesystem;
using System::IO::ConfinedFolder;
using System::IO::SafePath;

TEST(ConfinedJoinHostileTest, MissingFoldersBelowHostileEntriesGetSafePathsVerdict) {
    TempDir temp;
    const fs::path base = fs::canonical(temp.Path());
    const fs::path root = base / "root";
    fs::create_directories(root / "dir" / "deep");
    fs::create_directories(base / "outside");
    std::ofstream(root / "file") << "x";
    fs::create_symlink("loop", root / "loop");
    fs::create_symlink("pong", root / "ping");
    fs::create_symlink("ping", root / "pong");
    fs::create_symlink("file", root / "tofile");
    fs::create_directory_symlink("dir/none", root / "dangle");
    fs::create_directory_symlink(".", root / "self");
    fs::create_directory_symlink("..", root / "up");
    fs::create_directory_symlink("../..", root / "dir" / "up2");
    fs::create_directory_symlink(base / "outside", root / "abs-out");
    fs::create_directory_symlink(root / "dir", root / "abs-in");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    const std::string longName(300, 'n');

    ConfinedFolder folder(root);
    const auto same = [&](const std::string& relative, const std::string& when) {
        for (int pass = 0; pass < 2; ++pass) {
            fs::path joined = "untouched", expected = "untouched";
            EXPECT_EQ(folder.TryJoin(relative, joined), SafePath::TryJoin(root, relative, expected))
                << relative << ", " << when << ", pass " << pass;
            EXPECT_EQ(joined, expected) << relative << ", " << when;
        }
    };
    for (const std::string& relative : std::vector<std::string>{"loop/new/x",
                                                                "ping/new/x",
                                                                "tofile/new/x",
                                                                "tofile/x",
                                                                "self/new/x",
                                                                "self/self/dir/new/x",
                                                                "up/new/x",
                                                                "up/root/new/x",
                                                                "dir/up2/new/x",
                                                                "abs-out/new/x",
                                                                "abs-in/new/x",
                                                                "fifo/new/x",
                                                                "fifo/x",
                                                                "file/new/x/y",
                                                                "dir/deep/new/x",
                                                                "new/x/y/z",
                                                                "dir/new\\x\\y",
                                                                "new/./x",
                                                                "./new//x",
                                                                "dir/deep/../x",
                                                                ("dir/" + longName + "/x"),
                                                                ("new/" + longName + "/x"),
                                                                (longName + "/new/x")}) {
        same(relative, "as made");
    }

    // A folder joined while missing, then made, then turned into a file, a link out, a link in, a FIFO.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const fs::path later = root / "dir" / "later";
    const Change changes[] = {
        {"missing", [] {}},
        {"made a folder", [&] { fs::create_directory(later); }},
        {"made a file",
         [&] {
             fs::remove_all(later);
             std::ofstream(later) << "f";
         }},
        {"made a link out",
         [&] {
             fs::remove_all(later);
             fs::create_directory_symlink(base / "outside", later);
         }},
        {"made a dangling link",
         [&] {
             fs::remove(later);
             fs::create_directory_symlink(base / "outside" / "none", later);
         }},
        {"made a dangling link inside",
         [&] {
             fs::remove(later);
             fs::create_directory_symlink("deep/none", later);
         }},
        {"made a link in",
         [&] {
             fs::remove(later);
             fs::create_directory_symlink("deep", later);
         }},
        {"made a FIFO",
         [&] {
             fs::remove(later);
             ASSERT_EQ(::mkfifo(later.c_str(), 0600), 0);
         }},
        {"removed", [&] { fs::remove(later); }},
    };
    for (const Change& change : changes) {
        change.apply();
        for (const std::string relative : {"dir/later/x", "dir/later/new/x", "dir/later"}) same(relative, change.what);
    }

    // The root itself removed and made again while held: the joins follow the new one.
    fs::remove_all(root);
    same("new/x", "the root removed");
    fs::create_directories(root / "dir");
    same("new/x", "the root made again");
    same("dir/new/x", "the root made again");
}

}  // namespace
