#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "system/Exception.h"
#include "system/IO/SafePath.h"

namespace {

namespace fs = std::filesystem;
using System::IO::SafePath;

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

    fs::path m_base;
    fs::path m_root;
};

TEST_F(SafePathTest, AcceptsPathsThatStayUnderTheRoot) {
    const struct {
        std::string relative;
        std::string expected;  // relative to the root
    } cases[] = {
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
    for (const auto& c : cases) {
        EXPECT_EQ(SafePath::Join(m_root, c.relative), m_root / c.expected) << c.relative;
        fs::path joined;
        EXPECT_EQ(SafePath::TryJoin(m_root, c.relative, joined), "") << c.relative;
        EXPECT_EQ(joined, m_root / c.expected) << c.relative;
    }
}

TEST_F(SafePathTest, RefusesPathsThatLeaveTheRoot) {
    const struct {
        std::string relative;
        std::string reason;
    } cases[] = {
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
    for (const auto& c : cases) {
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

}  // namespace
