// The Directory and FileInfo bindings through a real script VM.
#include <gtest/gtest.h>

#include "IOBindingFixture.h"
#include "system/IO/Directory.h"

namespace BindingTest {
namespace {

// Runs the Directory and FileInfo functions as Lua expressions over real files and compares the
// text that comes back. SetUp gives each case the same small tree below `root`, then the shared
// Answer body runs the case's setup chunk, evaluates its expression and hands the result to
// ExpectCase. Cases may delete, move or rewrite the tree, so they count on its being built anew
// for them. The last test leaves the script out and asks the library for a parent folder directly.
class DirectoryBinding : public IOBindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    // The base comes first: the lines below use `dir`, the VM behind Run and the script's `root`,
    // none of which is made here.
    void SetUp() override {
        IOBindingFixture::SetUp();
        dir.Write("tree/a.txt", "a");
        dir.Write("tree/b.log", "b");
        dir.Write("tree/sub/c.txt", "c");
        dir.Write("tree/sub/deeper/d.txt", "d");
        // This folder is made directly because no file goes into it. EmptyListing and DeleteEmpty
        // depend on its staying empty.
        std::filesystem::create_directories(dir.Path() / "empty");
        // `names` cuts the root and the slash after it from each path. With a root of "/x" it
        // takes sub(4), so "/x/tree/a.txt" becomes "tree/a.txt" and the expected texts don't
        // depend on where the folder lies. It keeps the order of the list, so a case also checks
        // the order in which entries are returned. Both names are globals because the cases run in
        // later chunks.
        Run("t = root .. '/tree' function names(list) "
            "local out = {} for i, p in ipairs(list) do out[i] = p:sub(#root + 2) end return table.concat(out, ',') "
            "end");
    }
};

// An empty setup is skipped. Setup and expression are separate chunks, so a setup has to leave its
// results in globals such as `e`, `f` or `i`; a local would be gone when the expression runs.
TEST_P(DirectoryBinding, Answer) {
    if (*GetParam().setup != '\0') Run(GetParam().setup);
    ExpectCase(Eval(GetParam().expression), GetParam());
}

// The third argument of GetFiles3 picks the depth: 1 goes below the top folder, and so does the
// unlisted value 2. In DirectoriesTopOnly the pattern 'd*' finds nothing, since `deeper` lies one
// level further down, so the text ends in a bare '|'. The delete cases join two answers, the
// message and whether the tree is still there, to show that a refused delete leaves it in place.
// CurrentDirectory compares the last five characters, "/tree", and then finds a.txt by its
// relative name.
INSTANTIATE_TEST_SUITE_P(
    Directory, DirectoryBinding,
    ::testing::Values(
        ScriptCase{"EmptyListing", "",
                   "type(Directory.GetFiles(root .. '/empty')) .. #Directory.GetFiles(root .. '/empty')", "table0"},
        ScriptCase{"Files", "", "names(Directory.GetFiles(t))", "tree/a.txt,tree/b.log"},
        ScriptCase{"FilesByPattern", "", "names(Directory.GetFiles2(t, '*.txt'))", "tree/a.txt"},
        ScriptCase{"QuestionMark", "", "names(Directory.GetFiles2(t, '?.log'))", "tree/b.log"},
        ScriptCase{"FilesBelow", "", "names(Directory.GetFiles3(t, '*.txt', 1))",
                   "tree/a.txt,tree/sub/c.txt,tree/sub/deeper/d.txt"},
        ScriptCase{"AnyOtherOptionMeansBelow", "", "names(Directory.GetFiles3(t, '*.txt', 2))",
                   "tree/a.txt,tree/sub/c.txt,tree/sub/deeper/d.txt"},
        ScriptCase{"Directories", "", "names(Directory.GetDirectories3(t, '*', 1))", "tree/sub,tree/sub/deeper"},
        ScriptCase{"DirectoriesTopOnly", "",
                   "names(Directory.GetDirectories(t)) .. '|' .. names(Directory.GetDirectories2(t, 's?b')) .. '|' .. "
                   "names(Directory.GetDirectories2(t, 'd*'))",
                   "tree/sub|tree/sub|"},
        ScriptCase{"AllEntries", "", "names(Directory.GetFileSystemEntries(t))", "tree/a.txt,tree/b.log,tree/sub"},
        ScriptCase{"Entries", "", "names(Directory.GetFileSystemEntries2(t, '*'))", "tree/a.txt,tree/b.log,tree/sub"},
        ScriptCase{"PatternCannotClimb", "", "err(Directory.GetFiles2, t, '../*')", "~Search pattern cannot contain"},
        ScriptCase{"ListingMissing", "", "err(Directory.GetFiles, root .. '/none')",
                   "~Could not find a part of the path"},
        ScriptCase{"DeleteNonEmptyFails", "e = err(Directory.Delete, t)",
                   "tostring(e:find('not empty') ~= nil) .. tostring(Directory.Exists(t))", "truetrue"},
        ScriptCase{"Delet2WithoutRecursionFails", "e = err(Directory.Delet2, t, false)",
                   "tostring(e:find('not empty') ~= nil) .. tostring(Directory.Exists(t))", "truetrue"},
        ScriptCase{"Delet2Recursive", "Directory.Delet2(t, true)", "tostring(Directory.Exists(t))", "false"},
        ScriptCase{"DeleteEmpty", "Directory.Delete(root .. '/empty')", "tostring(Directory.Exists(root .. '/empty'))",
                   "false"},
        ScriptCase{"OnlyTheShortName", "",
                   "tostring(Directory.Delet2 ~= nil) .. tostring(rawget(Directory, 'Delete2'))", "truenil"},
        ScriptCase{"CreateMakesTheChain", "i = Directory.CreateDirectory(root .. '/n/m/o')",
                   "tostring(Directory.Exists(root .. '/n/m/o')) .. ' ' .. type(i)", "true userdata"},
        ScriptCase{"CreateOverAFile", "", "err(Directory.CreateDirectory, t .. '/a.txt')", "~already exists"},
        ScriptCase{"Move", "Directory.Move(t, root .. '/moved')", "names(Directory.GetFiles(root .. '/moved'))",
                   "moved/a.txt,moved/b.log"},
        ScriptCase{"CurrentDirectory", "Directory.SetCurrentDirectory(t)",
                   "Directory.GetCurrentDirectory():sub(-5) .. ' ' .. tostring(File.Exists('a.txt'))", "/tree true"},
        ScriptCase{"RootAndDrives", "", "Directory.GetDirectoryRoot(t) .. ' ' .. Directory.GetLogicalDrives()[1]",
                   "/ /"},
        ScriptCase{"Parent", "", "Directory.GetParent(t .. '/sub'):GetType().FullName", "System.IO.DirectoryInfo"},
        ScriptCase{"AllZeroTime", "", "err(Directory.SetCreationTime, t, nil)", "~Not a valid file time"},
        ScriptCase{"TimeOfMissing", "", "err(Directory.SetLastAccessTimeUtc, root .. '/none', nil)",
                   "~Could not find a part of the path"},
        ScriptCase{"CreationTimeOfMissing", "", "err(Directory.SetCreationTimeUtc, root .. '/none', nil)",
                   "~Could not find a part of the path"},
        // Each local form names the same instant as its universal form.
        ScriptCase{"LocalTimesAgree",
                   "O = package.loaded['System.Object'] Directory.SetLastAccessTime(t, Directory.GetLastWriteTime(t))",
                   "tostring(O.Equals(Directory.GetLastAccessTimeUtc(t), Directory.GetLastWriteTimeUtc(t))) .. ' ' .. "
                   "tostring(O.Equals(Directory.GetLastAccessTime(t), Directory.GetLastWriteTime(t))) .. ' ' .. "
                   "type(Directory.GetCreationTime(t)) .. ' ' .. type(Directory.GetCreationTimeUtc(t))",
                   "true true userdata userdata"}),
    [](const auto& info) { return std::string(info.param.name); });

// Methods are handed to `err` as a function and its object, `f.get_Length, f`, so that the call
// happens inside `err`. Properties expects length 1 because a.txt holds the single letter "a".
// MoveTo changes the object itself: `f` answers to z.txt afterwards. Replace puts the text of
// a.txt into b.log and uses up the source, so `f` no longer exists while the returned `r` does.
// StreamAsSelf passes a FileStream where a FileInfo belongs and expects the null object error.
INSTANTIATE_TEST_SUITE_P(
    FileInfo, DirectoryBinding,
    ::testing::Values(
        ScriptCase{"Missing", "f = FileInfo.FileInfo(root .. '/none.txt')",
                   "tostring(f:get_Exists()) .. ' ' .. err(f.get_Length, f)", "~false test:"},
        ScriptCase{"MissingLengthIsAnError", "f = FileInfo.FileInfo(root .. '/none.txt')", "err(f.get_Length, f)",
                   "~Could not find file"},
        ScriptCase{"NilPathIsTheFullText", "", "err(FileInfo.FileInfo, nil)",
                   "~System.ArgumentException: The path is empty."},
        ScriptCase{"Properties", "f = FileInfo.FileInfo(t .. '/a.txt')",
                   "f:get_Name() .. ' ' .. f:get_Length() .. ' ' .. f:get_DirectoryName():sub(-4) .. ' ' .. "
                   "tostring(f:get_IsReadOnly()) .. ' ' .. f:get_Directory():GetType().Name",
                   "a.txt 1 tree false DirectoryInfo"},
        ScriptCase{"ReadOnlyFlag", "f = FileInfo.FileInfo(t .. '/a.txt') f:set_IsReadOnly(true)",
                   "tostring(f:get_IsReadOnly()) .. ' ' .. File.GetAttributes(t .. '/a.txt')", "true 1"},
        ScriptCase{"CopyRefusesExisting", "f = FileInfo.FileInfo(t .. '/a.txt')", "err(f.CopyTo, f, t .. '/b.log')",
                   "~already exists"},
        ScriptCase{"CopyOverwrites", "f = FileInfo.FileInfo(t .. '/a.txt') c = f:CopyTo_2(t .. '/b.log', true)",
                   "tostring(c:get_Exists()) .. File.ReadAllText(t .. '/b.log')", "truea"},
        ScriptCase{"MoveNamesTheNewPath", "f = FileInfo.FileInfo(t .. '/a.txt') f:MoveTo(t .. '/z.txt')",
                   "f:get_Name() .. ' ' .. tostring(File.Exists(t .. '/a.txt'))", "z.txt false"},
        ScriptCase{
            "Replace", "f = FileInfo.FileInfo(t .. '/a.txt') r = f:Replace(t .. '/b.log', nil)",
            "File.ReadAllText(t .. '/b.log') .. ' ' .. tostring(f:get_Exists()) .. ' ' .. tostring(r:get_Exists())",
            "a false true"},
        ScriptCase{"ReplaceSecondFormNeverWorks", "f = FileInfo.FileInfo(t .. '/a.txt')",
                   "err(f.Replace_2, f, t .. '/b.log', t .. '/b.bak', true)", "~not implemented"},
        ScriptCase{"Encrypt", "f = FileInfo.FileInfo(t .. '/a.txt')", "err(f.Encrypt, f) .. err(f.Decrypt, f)",
                   "~File encryption isn't supported on any file system."},
        ScriptCase{"TextReadersAndWriters",
                   "f = FileInfo.FileInfo(t .. '/new.txt') w = f:CreateText() w:Write_4('a') w:Close() "
                   "w = f:AppendText() w:Write_4('b') w:Close()",
                   "f:OpenText():ReadToEnd()", "ab"},
        ScriptCase{"Delete", "f = FileInfo.FileInfo(t .. '/a.txt') f:Delete()", "tostring(f:get_Exists())", "false"},
        ScriptCase{"StreamAsSelf", "s = FileStream.FileStream(t .. '/a.txt', 3)", "err(FileInfo.get_Exists, s)",
                   "~nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// The root ends the chain with a null pointer rather than with itself, so code that climbs by
// GetParent must test for null. One level down, "/tmp" still gives "/".
TEST(DirectoryLibrary, TheParentOfARootIsNone) {
    EXPECT_EQ(System::IO::Directory::GetParent("/"), nullptr);
    EXPECT_EQ(System::IO::Directory::GetParent("/tmp")->FullName(), "/");
}

}  // namespace
}  // namespace BindingTest
