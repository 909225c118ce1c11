#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/NoOpenat2.h"
#include "system/Exception.h"
#include "system/IO/ConfinedFolder.h"
#include "system/IO/SafePath.h"

namespace {

namespace fs = std::filesystem;
using System::IO::ConfinedFolder;
using System::IO::SafePath;

// Paths under the fixture's root (below) that stay inside, and those that leave it, with the reason.
struct Accepted {
    std::string relative;
    std::string expected;  // relative to the root
};
const Accepted kAccepted[] = {
    {"a.txt", "a.txt"},
    {"dir/file.txt", "dir/file.txt"},
    {"dir\\file.txt", "dir/file.txt"},
    {"./dir//new/", "dir/new"},
    {"...", "..."},
    {"..name", "..name"},
    {"name..", "name.."},
    {"inside-link/file.txt", "inside-link/file.txt"},
    {"relative-inside-link/new.txt", "relative-inside-link/new.txt"},
    {"dir/back-to-root/dir/file.txt", "dir/back-to-root/dir/file.txt"},
    {"dir/file.txt/below", "dir/file.txt/below"},
    {"\xE4\xB8\xAD\xE6\x96\x87/a", "\xE4\xB8\xAD\xE6\x96\x87/a"},
};

struct Refused {
    std::string relative;
    std::string reason;
};
const Refused kRefused[] = {
    {"../x", "it climbs out of its root with '..'"},
    {"..", "it climbs out of its root with '..'"},
    {"a/../../x", "it climbs out of its root with '..'"},
    {"a/../b", "it climbs out of its root with '..'"},
    {"dir\\..\\..\\x", "it climbs out of its root with '..'"},
    {"/etc/passwd", "it is an absolute path"},
    {"\\\\server\\share", "it is an absolute path"},
    {"\\x", "it is an absolute path"},
    {"C:\\x", "it names a drive"},
    {"c:x", "it names a drive"},
    {std::string("a\0b", 3), "it contains a NUL byte"},
    {"", "it names no file under the root"},
    {"./", "it names no file under the root"},
    {"escape/secret.txt", "it leaves its root through a symbolic link"},
    {"escape", "it leaves its root through a symbolic link"},
    {"secret-link", "it leaves its root through a symbolic link"},
    {"dir/relative-escape/new.txt", "it leaves its root through a symbolic link"},
    {"inside-link/relative-escape/x", "it leaves its root through a symbolic link"},
    {"dangling-out", "it goes through the symbolic link 'dangling-out', which leads nowhere"},
};

// A fresh root with a sub-folder, a file, links that stay inside, links that leave, and a
// folder beside the root that the escaping links point at.
class SafePathTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "safepath-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_base = fs::canonical(pattern);
        m_root = m_base / "root";
        fs::create_directories(m_root / "dir");
        fs::create_directories(m_base / "outside");
        std::ofstream(m_root / "dir" / "file.txt") << "in";
        std::ofstream(m_base / "outside" / "secret.txt") << "out";
        fs::create_directory_symlink(m_root / "dir", m_root / "inside-link");
        fs::create_directory_symlink("dir", m_root / "relative-inside-link");
        fs::create_directory_symlink(m_base / "outside", m_root / "escape");
        fs::create_directory_symlink("../../outside", m_root / "dir" / "relative-escape");
        fs::create_symlink(m_base / "outside" / "secret.txt", m_root / "secret-link");
        fs::create_symlink(m_base / "outside" / "not-yet", m_root / "dangling-out");
        fs::create_directory_symlink("../../root", m_root / "dir" / "back-to-root");
    }
    void TearDown() override { fs::remove_all(m_base); }

    void CheckConfinedVerdicts();
    void CheckConfinedWorkWhenAFolderIsSwappedForALink();
    void CheckConfinedFoldersMadeOnlyInsideTheRoot();

    fs::path m_base;
    fs::path m_root;
};

TEST_F(SafePathTest, AcceptsPathsThatStayUnderTheRoot) {
    for (const auto& c : kAccepted) {
        EXPECT_EQ(SafePath::Join(m_root, c.relative), m_root / c.expected) << c.relative;
        fs::path joined;
        EXPECT_EQ(SafePath::TryJoin(m_root, c.relative, joined), "") << c.relative;
        EXPECT_EQ(joined, m_root / c.expected) << c.relative;
    }
}

TEST_F(SafePathTest, RefusesPathsThatLeaveTheRoot) {
    for (const auto& c : kRefused) {
        fs::path joined = "untouched";
        const std::string error = SafePath::TryJoin(m_root, c.relative, joined);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.rfind("refused path '", 0), 0u) << error;
        EXPECT_NE(error.find("under '" + m_root.string() + "'"), std::string::npos) << error;
        EXPECT_EQ(joined, "untouched");
        EXPECT_THROW(SafePath::Join(m_root, c.relative), System::UnauthorizedAccessException) << c.relative;
    }
}

TEST_F(SafePathTest, MessageNamesPathRootAndReason) {
    try {
        SafePath::Join("/data", "../x");
        FAIL() << "accepted";
    } catch (const System::UnauthorizedAccessException& e) {
        EXPECT_EQ(e.Message(), "refused path '../x' under '/data': it climbs out of its root with '..'");
    }
    fs::path joined;
    EXPECT_EQ(SafePath::TryJoin("/data", std::string("a\0\n", 3), joined),
              "refused path 'a\\x00\\x0a' under '/data': it contains a NUL byte");
}

TEST_F(SafePathTest, EmptyPathMeansTheRootWhenAllowed) {
    EXPECT_EQ(SafePath::Join(m_root, "", SafePath::Empty::Allow), m_root);
    EXPECT_EQ(SafePath::Join(m_root, "./", SafePath::Empty::Allow), m_root);
    EXPECT_THROW(SafePath::Join(m_root, "..", SafePath::Empty::Allow), System::UnauthorizedAccessException);
}

TEST_F(SafePathTest, RootThatDoesNotExistYet) {
    const fs::path root = m_base / "later" / "root";
    EXPECT_EQ(SafePath::Join(root, "a/b"), root / "a" / "b");
    EXPECT_THROW(SafePath::Join(root, "../b"), System::UnauthorizedAccessException);
}

// The join beneath a held root gives SafePath's verdicts, on the first call (the root opened) and on
// the second (the root held).
void SafePathTest::CheckConfinedVerdicts() {
    ConfinedFolder folder(m_root);
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : kAccepted) {
            fs::path joined;
            EXPECT_EQ(folder.TryJoin(c.relative, joined), "") << c.relative << " pass " << pass;
            EXPECT_EQ(joined, m_root / c.expected) << c.relative;
        }
        for (const auto& c : kRefused) {
            fs::path joined = "untouched";
            fs::path expected;
            EXPECT_EQ(folder.TryJoin(c.relative, joined), SafePath::TryJoin(m_root, c.relative, expected))
                << c.relative << " pass " << pass;
            EXPECT_EQ(joined, "untouched") << c.relative;
        }
        // Names the file system cannot take: a component past its length limit, as the file or as a
        // folder, and a path past the path limit; the held folder answers as SafePath does.
        std::string deep;
        for (int i = 0; i < 600; ++i) deep += "abcdefgh/";
        for (const std::string& relative : {std::string(300, 'n'), "dir/" + std::string(300, 'n') + "/x", deep}) {
            fs::path joined = "untouched", expected = "untouched";
            EXPECT_EQ(folder.TryJoin(relative, joined), SafePath::TryJoin(m_root, relative, expected))
                << relative.size() << " bytes, pass " << pass;
            EXPECT_EQ(joined, expected) << relative.size() << " bytes";
        }
        // Folders on the way that do not exist yet: below a plain folder or a link inside (accepted),
        // below a link that leads out or nowhere, a dangling link inside, and a file (as SafePath decides).
        std::error_code ec;
        fs::create_directory_symlink("dir/not-yet", m_root / "dangling-in", ec);
        for (const char* relative :
             {"new/file.txt", "new/deeper/file.txt", "dir/new/x", "inside-link/new/deeper/x",
              "relative-inside-link/new/x", "dir/back-to-root/new/x", "escape/new/x", "dir/relative-escape/new/x",
              "dangling-out/x", "dangling-out/x/y", "dangling-in/x", "dangling-in/x/y", "dir/file.txt/below/x"}) {
            fs::path joined = "untouched", expected = "untouched";
            EXPECT_EQ(folder.TryJoin(relative, joined), SafePath::TryJoin(m_root, relative, expected))
                << relative << " pass " << pass;
            EXPECT_EQ(joined, expected) << relative;
        }
    }
}

// A folder confirmed and held, then replaced by a link that leaves the root: later joins through it
// are refused, and work through a descriptor taken before the swap stays inside the root (a link
// placed between the check and the use).
void SafePathTest::CheckConfinedWorkWhenAFolderIsSwappedForALink() {
    const struct {
        const char* name;
        bool moveAway;  // the confirmed folder moved aside (still inside), or deleted
    } cases[] = {{"moved aside", true}, {"deleted", false}};
    for (const auto& c : cases) {
        fs::remove_all(m_root / "work");
        fs::remove_all(m_root / "aside");
        fs::remove(m_base / "outside" / "new.txt");
        fs::create_directories(m_root / "work");
        ConfinedFolder folder(m_root);
        fs::path joined;
        ASSERT_EQ(folder.TryJoin("work/new.txt", joined), "") << c.name;
        std::string name, error;
        const ConfinedFolder::Handle held = folder.Parent("work/new.txt", false, name, error);
        ASSERT_TRUE(held) << c.name << ": " << error;
        EXPECT_EQ(name, "new.txt");

        if (c.moveAway)
            fs::rename(m_root / "work", m_root / "aside");
        else
            fs::remove(m_root / "work");
        fs::create_directory_symlink(m_base / "outside", m_root / "work");

        const int fd = ::openat(held.Get(), name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
        EXPECT_EQ(fd >= 0, c.moveAway) << c.name;
        EXPECT_FALSE(fs::exists(m_base / "outside" / "new.txt")) << c.name;
        if (c.moveAway) {
            EXPECT_TRUE(fs::exists(m_root / "aside" / "new.txt")) << c.name;
        }

        joined = "untouched";
        EXPECT_NE(folder.TryJoin("work/new.txt", joined).find("it leaves its root through a symbolic link"),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(joined, "untouched");
        EXPECT_FALSE(folder.Parent("work/new.txt", true, name, error)) << c.name;
        EXPECT_NE(error.find("it leaves its root through a symbolic link"), std::string::npos) << error;
        fs::remove(m_root / "work");
    }
}

// Parent with `create` makes the missing folders inside the root, and refuses, making nothing
// outside, where the path leaves it.
void SafePathTest::CheckConfinedFoldersMadeOnlyInsideTheRoot() {
    const struct {
        std::string relative;
        std::string made;    // the folder that must exist afterwards, relative to the base; "" refused
        std::string reason;  // of a refusal
    } cases[] = {
        {"a/b/c/file.bin", "root/a/b/c", ""},
        {"dir/new/file.bin", "root/dir/new", ""},
        {"relative-inside-link/sub/file.bin", "root/dir/sub", ""},
        {"escape/sub/file.bin", "", "it leaves its root through a symbolic link"},
        {"dir/relative-escape/sub/file.bin", "", "it leaves its root through a symbolic link"},
        {"../x/file.bin", "", "it climbs out of its root with '..'"},
        {"/abs/file.bin", "", "it is an absolute path"},
        {"dir/file.txt/file.bin", "", "its folder cannot be opened"},
        {"dir/" + std::string(300, 'n') + "/file.bin", "", "its folder cannot be opened"},
    };
    ConfinedFolder folder(m_root);
    for (const auto& c : cases) {
        std::string name, error;
        const ConfinedFolder::Handle fd = folder.Parent(c.relative, true, name, error);
        if (c.made.empty()) {
            EXPECT_FALSE(fd) << c.relative;
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.relative << ": " << error;
        } else {
            EXPECT_TRUE(fd) << c.relative << ": " << error;
            EXPECT_TRUE(fs::is_directory(m_base / c.made)) << c.relative;
            EXPECT_EQ(name, "file.bin");
        }
    }
    EXPECT_FALSE(fs::exists(m_base / "outside" / "sub"));
    EXPECT_FALSE(fs::exists(m_base / "x"));
    // A root that does not exist yet is made as given.
    ConfinedFolder later(m_base / "later" / "root");
    std::string name, error;
    EXPECT_TRUE(later.Parent("a/file.bin", true, name, error)) << error;
    EXPECT_TRUE(fs::is_directory(m_base / "later" / "root" / "a"));
}

TEST_F(SafePathTest, ConfinedFolderGivesSafePathsVerdicts) { CheckConfinedVerdicts(); }

TEST_F(SafePathTest, ConfinedFolderWorkStaysInsideWhenAFolderIsSwappedForALink) {
    CheckConfinedWorkWhenAFolderIsSwappedForALink();
}

TEST_F(SafePathTest, ConfinedFolderMakesFoldersOnlyInsideTheRoot) { CheckConfinedFoldersMadeOnlyInsideTheRoot(); }

// RemoveTree takes an entry of an open folder with all it holds and follows no link: a link goes
// itself, and a folder holding links (one back to the root, one out) loses them, not what they point at.
TEST_F(SafePathTest, RemoveTreeRemovesTheEntryAndFollowsNoLink) {
    fs::create_directories(m_root / "deep" / "a" / "b" / "c");
    std::ofstream(m_root / "deep" / "a" / "b" / "c" / "leaf.txt") << "leaf";
    fs::create_directory_symlink(m_base / "outside", m_root / "deep" / "a" / "out");
    const struct {
        const char* name;
        std::vector<const char*> kept;  // relative to the base
    } cases[] = {
        {"dir", {"root/inside-link", "root/escape", "outside/secret.txt"}},
        {"deep", {"outside/secret.txt", "root/secret-link"}},
        {"escape", {"outside/secret.txt"}},
        {"secret-link", {"outside/secret.txt"}},
        {"dangling-out", {"outside"}},
        {"missing", {"root"}},
    };
    ConfinedFolder folder(m_root);
    std::string name, error;
    const ConfinedFolder::Handle root = folder.Parent("any", false, name, error);
    ASSERT_TRUE(root) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        EXPECT_TRUE(ConfinedFolder::RemoveTree(root.Get(), c.name)) << std::strerror(errno);
        EXPECT_FALSE(fs::exists(fs::symlink_status(m_root / c.name)));
        for (const char* kept : c.kept) EXPECT_TRUE(fs::exists(fs::symlink_status(m_base / kept))) << kept;
    }
    EXPECT_EQ(std::ifstream(m_base / "outside" / "secret.txt").get(), 'o');
}

// Without openat2 the held folder still gives SafePath's verdicts, its work stays inside through a
// swapped folder, and Parent opens and makes folders (through links that stay inside too): each
// answer in a child process of its own, whose openat2 is filtered.
TEST_F(SafePathTest, ConfinedFolderWorksWhereTheKernelRefusesOpenat2) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int answer : {ENOSYS, EPERM}) {
        EXPECT_EXIT(
            {
                RefuseOpenat2(answer);
                CheckConfinedVerdicts();
                CheckConfinedWorkWhenAFolderIsSwappedForALink();
                CheckConfinedFoldersMadeOnlyInsideTheRoot();
                TearDown();
                std::_Exit(HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << std::strerror(answer);
    }
}

}  // namespace
