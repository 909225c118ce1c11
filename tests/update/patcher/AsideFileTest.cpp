// A file written aside and renamed over its target by path: the target's folder is opened once, so
// whatever happens to the folder's name after that (moved, replaced by a link out) the file lands in
// the folder that was opened, a link planted at the target is replaced rather than written through,
// and a failed or abandoned write leaves neither the aside file nor a changed target.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "native/patcher/AsideFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Velmora::Patcher::AsideFile;

bool AnyAsideFile(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmp") return true;
    return false;
}

struct AsideCase {
    const char* name;
    std::function<void(const TempDir& base)> before;         // done before the file is opened
    std::function<void(const fs::path& base)> between;       // done once it is open, before the write
    bool commit;                                             // Commit, else dropped unfinished
    bool written;                                            // the write and the commit succeed
    std::vector<std::pair<const char*, const char*>> after;  // relative path and content ("" absent)
};

TEST(AsideFile, LandsInTheFolderOpenedFirst) {
    using Before = std::function<void(const TempDir&)>;
    const Before old = [](const TempDir& b) { b.Write("root/v.txt", "old"); };
    const Before linkOut = [](const TempDir& b) {
        b.Write("outside/v.txt", "outside");
        fs::create_symlink(b.Path() / "outside" / "v.txt", b.Path() / "root" / "v.txt");
    };
    const Before noFolder = [](const TempDir& b) { fs::remove_all(b.Path() / "root"); };
    const Before folderThere = [](const TempDir& b) { b.Write("root/v.txt/inner", "kept"); };
    const auto moveOut = [](const fs::path& b) {
        fs::rename(b / "root", b / "moved");
        fs::create_directory_symlink(b / "outside", b / "root");
    };
    const AsideCase cases[] = {
        {"a new file", nullptr, nullptr, true, true, {{"root/v.txt", "new"}}},
        {"a file replaced", old, nullptr, true, true, {{"root/v.txt", "new"}}},
        {"dropped unfinished", old, nullptr, false, true, {{"root/v.txt", "old"}}},
        {"a link out planted at the target",
         linkOut,
         nullptr,
         true,
         true,
         {{"root/v.txt", "new"}, {"outside/v.txt", "outside"}}},
        {"its folder made a link out, after the open",
         nullptr,
         moveOut,
         true,
         true,
         {{"moved/v.txt", "new"}, {"outside/v.txt", ""}}},
        {"the same, dropped unfinished", nullptr, moveOut, false, true, {{"moved/v.txt", ""}, {"outside/v.txt", ""}}},
        {"the folder missing", noFolder, nullptr, true, false, {{"root/v.txt", ""}}},
        {"a folder at the target", folderThere, nullptr, true, false, {{"root/v.txt/inner", "kept"}}},
    };
    for (const AsideCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base("gc_aside_");
        fs::create_directories(base.Path() / "root");
        fs::create_directories(base.Path() / "outside");
        if (c.before) c.before(base);
        std::string error;
        bool ok = true;
        {
            AsideFile out(base.Path() / "root" / "v.txt");
            if (c.between) c.between(base.Path());
            ok = out.Write("new", 3, error);
            if (ok && c.commit) ok = out.Commit(error);
        }
        EXPECT_EQ(ok, c.written) << error;
        if (!c.written) {
            EXPECT_NE(error.find("v.txt"), std::string::npos) << error;
        }
        for (const auto& [relative, content] : c.after) {
            const fs::path file = base.Path() / relative;
            if (*content == '\0') {
                EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << relative;
            } else {
                EXPECT_FALSE(fs::is_symlink(file)) << relative;
                EXPECT_EQ(TempDir::Read(file), content) << relative;
            }
        }
        EXPECT_FALSE(AnyAsideFile(base.Path())) << "no aside file left";
    }
}

}  // namespace
