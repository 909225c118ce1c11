// Launcher_unpack7zPack: a 7z archive unpacks into its destination; entries that would land
// elsewhere (parent folders, absolute paths, links) are refused and nothing is written outside.
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include "PatcherFixture.h"
#include "system/NativeLibrary.h"
#include "system/Text/Utf.h"

namespace PatcherTests {
namespace {

// Builds small 7z archives with libarchive and unpacks them through the native entry bound here,
// which takes two UTF-16 paths and returns 1 for success and 0 for a refusal or failure. Each test
// works in its own temporary folder, with the archive beside the destination "out", so an entry
// that climbs one level too far would show up next to the archive. Besides the return value, the
// tests look at the files on disk, because a refused archive must also leave the destination as it
// was.
const NativeEntry<int32_t (*)(const char16_t*, const char16_t*)> s_unpack{"Launcher_unpack7zPack"};

struct Entry {
    std::string path;
    std::string content;  // a regular file's bytes
    std::string linkTo;   // non-empty: a symbolic link
};

// The ASSERT macros need a void function and leave just this helper when they fail; the calling
// test goes on.
void Write7z(const fs::path& archivePath, const std::vector<Entry>& entries) {
    archive* a = archive_write_new();
    ASSERT_EQ(archive_write_set_format_7zip(a), ARCHIVE_OK);
    ASSERT_EQ(archive_write_open_filename(a, archivePath.c_str()), ARCHIVE_OK);
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.c_str());
        if (e.linkTo.empty()) {
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size belongs in the entry before its header is written, since libarchive takes
            // no more data for the entry than the header announced.
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.content.size()));
        } else {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.linkTo.c_str());
        }
        // This sets the permission bits and leaves the file type chosen above untouched.
        archive_entry_set_perm(entry, 0644);
        archive_write_header(a, entry);
        if (e.linkTo.empty()) archive_write_data(a, e.content.data(), e.content.size());
        archive_entry_free(entry);
    }
    // Closing writes the archive's closing parts, so the file can be read as a 7z from here on.
    archive_write_close(a);
    archive_write_free(a);
}

int32_t Unpack(const fs::path& archivePath, const fs::path& destination) {
    // The converted strings are named variables so that their buffers live until the native call
    // returns.
    const std::u16string archive = System::Text::Utf::ToUtf16(archivePath.string());
    const std::u16string dest = System::Text::Utf::ToUtf16(destination.string());
    return s_unpack(archive.c_str(), dest.c_str());
}

TEST(Unpack7zPack, UnpacksIntoTheDestination) {
    TempDir dir;
    Write7z(dir.Path() / "pack.7z", {{"package/a.png", "aaa", ""}, {"Lua/b.lua", "print(1)", ""}});
    ASSERT_EQ(Unpack(dir.Path() / "pack.7z", dir.Path() / "out"), 1);
    EXPECT_EQ(ReadText(dir.Path() / "out/package/a.png"), "aaa");
    EXPECT_EQ(ReadText(dir.Path() / "out/Lua/b.lua"), "print(1)");
    EXPECT_FALSE(fs::exists(dir.Path() / "out/package/a.png.unpack"));
}

// Four cases aim outside "out": "inside/../../escaped.txt" goes down one folder and up two, and
// the link case first plants a link to the parent, then writes through it. The ".unpack-staging"
// entry would stay inside the destination and is refused all the same.
TEST(Unpack7zPack, RefusesEntriesThatLeaveTheDestination) {
    const std::vector<std::vector<Entry>> cases = {
        {{"../escaped.txt", "x", ""}},
        {{"inside/../../escaped.txt", "x", ""}},
        {{"/tmp/escaped-by-absolute-path.txt", "x", ""}},
        {{"link", "", "../"}, {"link/escaped.txt", "x", ""}},
        {{".unpack-staging/escaped.txt", "x", ""}},
    };
    for (const auto& entries : cases) {
        TempDir dir;
        Write7z(dir.Path() / "pack.7z", entries);
        EXPECT_EQ(Unpack(dir.Path() / "pack.7z", dir.Path() / "out"), 0) << entries.front().path;
        EXPECT_FALSE(fs::exists(dir.Path() / "escaped.txt")) << entries.front().path;
        // The absolute path lies outside the temporary folder, so it needs a check of its own.
        EXPECT_FALSE(fs::exists("/tmp/escaped-by-absolute-path.txt"));
    }
}

TEST(Unpack7zPack, AnArchiveRefusedPartWayChangesNothing) {
    TempDir dir;
    const fs::path out = dir.Path() / "out";
    WriteText(out / "package/a.png", "old a");
    // The refused entry comes last, so two good entries precede it, one replacing a file and one
    // adding a file; neither may remain.
    Write7z(dir.Path() / "pack.7z",
            {{"package/a.png", "new a", ""}, {"package/new.png", "new", ""}, {"../escaped.txt", "x", ""}});
    EXPECT_EQ(Unpack(dir.Path() / "pack.7z", out), 0);
    EXPECT_EQ(ReadText(out / "package/a.png"), "old a");
    EXPECT_FALSE(fs::exists(out / "package/new.png"));
    std::vector<std::string> left;
    // The full listing also catches leftovers under names the test does not know. Its order is
    // fixed here, as a folder is visited before its single file.
    for (const auto& entry : fs::recursive_directory_iterator(out))
        left.push_back(entry.path().lexically_relative(out));
    EXPECT_EQ(left, (std::vector<std::string>{"package", "package/a.png"})) << "nothing staged is left";

    // The same archive without the refused entry replaces and adds.
    Write7z(dir.Path() / "good.7z", {{"package/a.png", "new a", ""}, {"package/new.png", "new", ""}});
    EXPECT_EQ(Unpack(dir.Path() / "good.7z", out), 1);
    EXPECT_EQ(ReadText(out / "package/a.png"), "new a");
    EXPECT_EQ(ReadText(out / "package/new.png"), "new");
}

// A file entry named like a folder of the destination ("package") is refused; the folder keeps what it
// holds, and a file the archive replaced before it is put back.
TEST(Unpack7zPack, AFileEntryWhereAFolderIsIsRefusedAndTheFolderKept) {
    TempDir dir;
    const fs::path out = dir.Path() / "out";
    WriteText(out / "package/keep.png", "kept");
    WriteText(out / "Lua/a.lua", "old a");
    Write7z(dir.Path() / "pack.7z", {{"Lua/a.lua", "new a", ""}, {"package", "a file", ""}});
    EXPECT_EQ(Unpack(dir.Path() / "pack.7z", out), 0);
    EXPECT_EQ(ReadText(out / "package/keep.png"), "kept");
    EXPECT_EQ(ReadText(out / "Lua/a.lua"), "old a");
}

TEST(Unpack7zPack, ADamagedArchiveFails) {
    TempDir dir;
    // The text starts like a 7z file but holds no archive. The space after \x1C also ends that hex
    // escape.
    WriteText(dir.Path() / "pack.7z", "7z\xBC\xAF\x27\x1C not really");
    EXPECT_EQ(Unpack(dir.Path() / "pack.7z", dir.Path() / "out"), 0);
    EXPECT_EQ(Unpack(dir.Path() / "missing.7z", dir.Path() / "out"), 0);
}

}  // namespace
}  // namespace PatcherTests
