// The opening of files appended to in place: only the caller's own file (regular, one name) is opened,
// a link at the name is told from other failures, and a new start replaces whatever stands at the name
// without touching what a link led to.
#include "system/IO/AppendFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace Append = System::IO::AppendFile;

void WriteText(int fd, const std::string& text) {
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(AppendFile, WhatStandsAtTheNameDecides) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> plant;  // puts something at root/f (the victim is root/victim)
        int error;                                  // of OpenOwn with create; 0: opened
        const char* after;                          // root/f after the append of "+", or CreateEmpty's "+"
    };
    const Case cases[] = {
        {"nothing there", nullptr, 0, "+"},
        {"its own file", [](const TempDir& d) { d.Write("root/f", "old"); }, 0, "old+"},
        {"a hard link",
         [](const TempDir& d) { fs::create_hard_link(d.Write("root/victim", "v"), d.Path() / "root/f"); }, EMLINK, "+"},
        {"a symbolic link",
         [](const TempDir& d) { fs::create_symlink(d.Write("root/victim", "v"), d.Path() / "root/f"); }, ELOOP, "+"},
        {"a dangling symbolic link",
         [](const TempDir& d) { fs::create_symlink(d.Path() / "root/victim", d.Path() / "root/f"); }, ELOOP, "+"},
        {"a pipe", [](const TempDir& d) { ASSERT_EQ(::mkfifo((d.Path() / "root/f").c_str(), 0600), 0); }, ENXIO, "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.Path() / "root");
        if (c.plant) c.plant(dir);
        const fs::path file = dir.Path() / "root/f";
        const bool hadVictim = fs::exists(dir.Path() / "root/victim");
        int fd = Append::OpenOwn(AT_FDCWD, file.c_str(), true, 0600);
        if (c.error == 0) {
            ASSERT_GE(fd, 0) << std::strerror(errno);
        } else {
            ASSERT_LT(fd, 0);
            EXPECT_EQ(errno, c.error) << std::strerror(errno);
            EXPECT_EQ(Append::IsForeign(c.error), c.error == EMLINK || c.error == ELOOP);
            fd = Append::CreateEmpty(AT_FDCWD, file.c_str(), 0600);
            ASSERT_GE(fd, 0) << std::strerror(errno);
        }
        WriteText(fd, "+");
        ::close(fd);
        EXPECT_EQ(TempDir::Read(file), c.after);
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(fs::hard_link_count(file), 1U);
        if (hadVictim) {
            EXPECT_EQ(TempDir::Read(dir.Path() / "root/victim"), "v") << "never written through";
        }
    }
}

TEST(AppendFile, WithoutCreateAMissingFileStaysMissing) {
    TempDir dir;
    const fs::path file = dir.Path() / "f";
    EXPECT_LT(Append::OpenOwn(AT_FDCWD, file.c_str(), false, 0600), 0);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(fs::exists(file));
}

// A folder at the name is neither opened nor removed.
TEST(AppendFile, AFolderAtTheNameIsRefused) {
    TempDir dir;
    const fs::path file = dir.Path() / "f";
    fs::create_directories(file / "inside");
    EXPECT_LT(Append::OpenOwn(AT_FDCWD, file.c_str(), true, 0600), 0);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_LT(Append::CreateEmpty(AT_FDCWD, file.c_str(), 0600), 0);
    EXPECT_TRUE(fs::exists(file / "inside"));
}

// In a folder given by its descriptor, the name is taken there.
TEST(AppendFile, WorksInAFolderGivenByItsDescriptor) {
    TempDir dir;
    dir.Write("sub/f", "a");
    const int folder = ::open((dir.Path() / "sub").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    int fd = Append::OpenOwn(folder, "f", false, 0600);
    ASSERT_GE(fd, 0);
    WriteText(fd, "b");
    ::close(fd);
    EXPECT_EQ(TempDir::Read(dir.Path() / "sub/f"), "ab");
    fd = Append::CreateEmpty(folder, "f", 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(TempDir::Read(dir.Path() / "sub/f"), "");
    ::close(folder);
}

}  // namespace
