// The confinement of the scripts' file access to the application's data roots.
#include <gtest/gtest.h>

#include <unistd.h>

#include "IOBindingFixture.h"
#include "bridge/ScriptFileRoots.h"

namespace BindingTest {
namespace {

using LuaInterface::ScriptFileRoots;

// Works with two separate temporary directories: dir, which the scripts know as root, and outside,
// which belongs to no root. Links between them separate a path's spelling from the place it leads
// to.
class ScriptFileConfinement : public IOBindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        IOBindingFixture::SetUp();
        dir.Write("in/a.txt", "inside");
        outside.Write("secret.txt", "secret");
        // This link sits inside the root but leads out of it, while alias below leads to a
        // directory within the root. Reading through the first must fail and through the second
        // must work, so the decision rests on the link's destination.
        std::filesystem::create_symlink(outside.Path(), dir.Path() / "in" / "out");
        std::filesystem::create_symlink(dir.Path() / "in", dir.Path() / "alias");
        Run("outside = '" + outside.Path().string() + "'");
    }
    // The prefix is part of the message expected by OutsideEveryRoot, so the two must change
    // together.
    TempDir outside{"gc_io_outside_"};
};

TEST_P(ScriptFileConfinement, Answer) {
    if (*GetParam().setup != '\0') Run(GetParam().setup);
    ExpectCase(Eval(GetParam().expression), GetParam());
}

// DotDot names a file that is inside the root once resolved, yet it is refused: the dots alone are
// enough. File.Exists raises on a forbidden path instead of answering false. In NulByte the C++
// literal gives Lua the escape \0, so the path holds a zero byte after a.txt, where a C string
// would end. FileInfoDestination appends get_Exists after the refused move, so its final "true"
// shows the source is still there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFileConfinement,
    ::testing::Values(
        ScriptCase{"InsideTheRoot", "", "File.ReadAllText(root .. '/in/a.txt')", "inside"},
        ScriptCase{"TheRootItself", "", "tostring(Directory.Exists(root))", "true"},
        ScriptCase{"TheCacheRoot", "File.WriteAllText(cache .. '/c.txt', 'c')", "File.ReadAllText(cache .. '/c.txt')",
                   "c"},
        ScriptCase{"LinkInsideTheRoot", "", "File.ReadAllText(root .. '/alias/a.txt')", "inside"},
        ScriptCase{"OutsideEveryRoot", "", "err(File.ReadAllText, outside .. '/secret.txt')",
                   "~Access to the path '/tmp/gc_io_outside_"},
        ScriptCase{"SystemFile", "", "err(File.Exists, '/etc/passwd')", "~Access to the path '/etc/passwd' is denied."},
        ScriptCase{"DotDot", "", "err(File.ReadAllText, root .. '/in/../in/a.txt')", "~is denied."},
        ScriptCase{"DotDotLeaving", "", "err(File.ReadAllText, root .. '/../x')", "~is denied."},
        ScriptCase{"LinkLeading", "", "err(File.ReadAllText, root .. '/in/out/secret.txt')", "~is denied."},
        ScriptCase{"LinkLeadingAsDirectory", "", "err(Directory.GetFiles, root .. '/in/out')", "~is denied."},
        ScriptCase{"RelativeOutside", "", "err(File.Exists, 'anything.txt')", "~is denied."},
        ScriptCase{"RelativeInside", "Directory.SetCurrentDirectory(root .. '/in')", "File.ReadAllText('a.txt')",
                   "inside"},
        ScriptCase{"CurrentDirectoryOutside", "", "err(Directory.SetCurrentDirectory, outside)", "~is denied."},
        ScriptCase{"StreamConstructorRaisesTheFullText", "", "err(FileStream.FileStream, '/etc/passwd', 3)",
                   "~System.UnauthorizedAccessException: Access to the path '/etc/passwd' is denied."},
        ScriptCase{"FileInfoConstructor", "", "err(FileInfo.FileInfo, '/etc/passwd')",
                   "~System.UnauthorizedAccessException"},
        ScriptCase{"FileInfoDestination", "f = FileInfo.FileInfo(root .. '/in/a.txt')",
                   "err(f.MoveTo, f, outside .. '/stolen.txt') .. tostring(f:get_Exists())", "~is denied.true"},
        ScriptCase{"CopyDestination", "", "err(File.Copy, root .. '/in/a.txt', outside .. '/x.txt')", "~is denied."},
        ScriptCase{"MoveDestination", "", "err(Directory.Move, root .. '/in', outside .. '/in')", "~is denied."},
        ScriptCase{"NulByte", "", "err(File.Exists, root .. '/in/a.txt\\0x')", "~is denied."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptFileConfinement, NothingLeavesTheRoots) {
    EXPECT_FALSE(std::filesystem::exists(outside.Path() / "stolen.txt"));
    EXPECT_FALSE(std::filesystem::exists(outside.Path() / "x.txt"));
}

TEST_F(IOBindingFixture, TheAssetsPathIsARootOnceSet) {
    TempDir assets("gc_io_assets_");
    assets.Write("res.txt", "res");
    Run("assets = '" + assets.Path().string() + "'");
    // The same file is tried before and after the path is set, so the refusal is known to come
    // from the roots and not from a missing file.
    EXPECT_NE(ErrorOf("return File.ReadAllText(assets .. '/res.txt')"), "");
    ScriptFileRoots::SetAssetsPath(assets.Path().string());
    EXPECT_EQ(Eval("File.ReadAllText(assets .. '/res.txt')"), "res");
    // The assets path is static and would outlast this test, so it is replaced before the
    // temporary directory goes away.
    ScriptFileRoots::SetAssetsPath("");
}

}  // namespace
}  // namespace BindingTest
