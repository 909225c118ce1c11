// The one atomic writer: what stands at the target decides whether it is replaced, a file or link
// planted beside it is never written through, a private file is made private, and no aside file is
// left after a success, a failure or an abandoned write.
#include "system/IO/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/TempDir.h"
#include "system/Exception.h"

namespace {

namespace fs = std::filesystem;
using System::IO::AtomicFile;

// Recognises an aside file by its .tmp extension and walks subfolders too, so passing the
// temporary base catches one left beside the target or higher up. Linked folders are not entered
// by default, and a folder without entries gives false.
bool AnyAsideFile(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmp") return true;
    return false;
}

TEST(AtomicFile, WhatStandsAtTheTargetDecides) {
    struct Case {
        const char* name;
        // An empty function means that nothing is planted; the loop tests for that first, since
        // calling an empty std::function throws.
        std::function<void(const TempDir&)> plant;  // puts something at root/t
        bool written;
        const char* said;  // part of the refusal
    };
    const Case cases[] = {
        {"nothing there", nullptr, true, ""},
        {"a regular file", [](const TempDir& b) { b.Write("root/t", "old"); }, true, ""},
        {"a link out: replaced itself, not followed",
         [](const TempDir& b) { fs::create_symlink(b.Path() / "outside", b.Path() / "root" / "t"); }, true, ""},
        {"a folder", [](const TempDir& b) { b.Write("root/t/inner", "kept"); }, false, "a folder"},
        {"a pipe", [](const TempDir& b) { ASSERT_EQ(::mkfifo((b.Path() / "root" / "t").c_str(), 0600), 0); }, false,
         "a pipe"},
        {"a socket",
         [](const TempDir& b) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = (b.Path() / "root" / "t").string();
             // The strict comparison leaves at least one byte after the path. copy writes no
             // terminator, so the zero there comes from value-initialising the address.
             ASSERT_LT(path.size(), sizeof(address.sun_path));
             path.copy(address.sun_path, path.size());
             // Binding creates the socket's node in the file system and closing the descriptor
             // does not remove it, so a socket still stands at the target when the write is tried.
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
             ::close(fd);
         },
         false, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base("gc_atomic_");
        fs::create_directories(base.Path() / "root");
        // The link case points here, so a write that followed the link would change this text.
        base.Write("outside", "outside");
        if (c.plant) c.plant(base);
        const fs::path target = base.Path() / "root" / "t";
        std::string error;
        const bool ok = AtomicFile::TryWrite(target, "new", error);
        EXPECT_EQ(ok, c.written) << error;
        EXPECT_EQ(TempDir::Read(base.Path() / "outside"), "outside");
        if (c.written) {
            // Reading the target would follow a link and could still give the new text, so the
            // entry's own type is checked as well.
            EXPECT_FALSE(fs::is_symlink(target));
            EXPECT_EQ(TempDir::Read(target), "new");
        } else {
            EXPECT_NE(error.find(target.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
            // symlink_status looks at the entry itself. A rename over the refused target would
            // have left a regular file here.
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_THROW(AtomicFile::Write(target, "new"), System::UnauthorizedAccessException);
        }
        EXPECT_FALSE(AnyAsideFile(base.Path()));
    }
}

TEST(AtomicFile, ADeviceIsNeverReplaced) {
    // As root the rename would replace the device node; the refusal comes before any file is made.
    std::string error;
    EXPECT_FALSE(AtomicFile::TryWrite("/dev/null", "x", error));
    EXPECT_NE(error.find("a device"), std::string::npos) << error;
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(AtomicFile, StreamedWritesLandWholeOrNotAtAll) {
    TempDir base("gc_atomic_");
    const fs::path target = base.Write("t", "old");
    {
        // This block ends without a Commit, so the destructor alone has to drop the aside file;
        // the checks after the block rely on it having run.
        AtomicFile out(target);
        std::string error;
        ASSERT_TRUE(out.Write("ab", 2, error)) << error;
        ASSERT_TRUE(out.Write("cd", 2, error)) << error;
        EXPECT_EQ(out.Size(), 4u);
        EXPECT_EQ(TempDir::Read(target), "old") << "nothing shows before the commit";
    }
    EXPECT_EQ(TempDir::Read(target), "old") << "an abandoned write leaves the target";
    EXPECT_FALSE(AnyAsideFile(base.Path()));

    AtomicFile out(target);
    std::string error;
    ASSERT_TRUE(out.Write("abcd", 4, error)) << error;
    // A folder put at the target while the bytes were written is not replaced by the rename.
    fs::remove(target);
    // The swap comes after the writer was built and its bytes written, so only a look at the
    // target within Commit can find the folder.
    fs::create_directory(target);
    EXPECT_FALSE(out.Commit(error));
    EXPECT_NE(error.find("a folder"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(target));
    // The writer is still in scope, so the failed Commit itself must have removed the aside file;
    // the destructor has not run yet.
    EXPECT_FALSE(AnyAsideFile(base.Path()));
}

TEST(AtomicFile, APrivateFileIsMadeForItsOwnerOnly) {
    TempDir base("gc_atomic_");
    const fs::path target = base.Path() / "secret";
    AtomicFile::Write(target, "id", AtomicFile::Flush::ToDisk, 0600);
    // The mask drops the set-id and sticky bits, and equality then demands exactly 0600: read and
    // write for the owner, nothing for group or others.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, AMissingFolderFailsNamingTheTarget) {
    TempDir base("gc_atomic_");
    const fs::path target = base.Path() / "no" / "t";
    EXPECT_THROW(AtomicFile::Write(target, "x"), System::IO::IOException);
    std::string error;
    EXPECT_FALSE(AtomicFile::TryWrite(target, "x", error));
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
}

}  // namespace
