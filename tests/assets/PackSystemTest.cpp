// The native pack system through AFileWrapper: layers, loose files, mounted packs, the location query,
// buffer ownership, damaged packs and concurrent reads.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include "support/PackFixture.h"
#include "assets/AFileMemoryStream.h"
#include "native/pack/PackFile.h"
#include "system/Exception.h"
#include <zlib.h>

using VelmoraPack::Method;
using VornicEngine::LogType;

namespace {

// Turns a missing file into the marker "<null>", which keeps it distinct from a file that exists
// and is empty.
std::string Text(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<null>");
}

// Reads a range straight from disk, without the pack system. If the file is shorter than asked,
// the rest of the result stays zero bytes and the comparison fails.
std::string ReadRange(const std::string& file, int64_t offset, int64_t length) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(offset);
    std::string out(static_cast<size_t>(length), '\0');
    in.read(out.data(), length);
    return out;
}

class PackSystem : public PackFixture {};

struct LookupCase {
    const char* name;
    const char* request;
    // The same value drives both checks in the test: the text that is read, and whether the
    // existence query says yes.
    const char* expected;  // "<null>" when the file must not be found
};

class PackLookup : public PackFixture, public ::testing::WithParamInterface<LookupCase> {
protected:
    // Layer 0: debug directory with loose files. Layer 1: assets, no loose files, packs "Arts" and
    // "Lua". Layer 2: base resources with an older "Arts" pack. Layer 3: keep-full-path.
    void Build() {
        // The same path is also packed in layer 1, so reading this text shows that a lower layer
        // number wins.
        WriteFile("debug/Lua/override.lua", "debug override");
        // Layer 1 is set up with loose files switched off, so this file must stay invisible
        // although it lies under the layer's root.
        WriteFile("assets/Lua/loose_only.lua", "loose in a layer without loose files");
        MakePack("assets/package/arts.png", {{"ui/Icon.PNG", "new icon", Method::Stored},
                                             {"ui/deep/a.txt", "compressed text", Method::Compressed}});
        MakePack("assets/package/lua.png",
                 {{"override.lua", "packed", Method::Compressed}, {"main.lua", "print('main')", Method::Stored}});
        // "ui/Icon.PNG" is in both "Arts" packs with different text, which shows which layer
        // answers. "ui/only_base.txt" exists only here and shows that the search goes on after a
        // miss.
        MakePack("base/package/arts.png", {{"ui/Icon.PNG", "old icon", Method::Stored},
                                           {"ui/only_base.txt", "from the base layer", Method::Stored}});
        MakePack("full/full.png", {{"Arts/full.txt", "full path", Method::Stored}});
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "debug").string(), true));
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(1, (Root() / "assets").string(), false));
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(2, (Root() / "base").string(), false));
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(3, (Root() / "full").string(), false));
        // In this layer the entry paths already hold the whole request path. "Arts/full.txt" is
        // therefore found as "arts/full.txt", and the folder name "Ignored" given when the pack is
        // opened plays no part.
        AFileWrapper::exp_af_SetKeepFullPath(3, true);
        ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(1, "package/arts.png", "Arts"));
        ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(1, "package/lua.png", "Lua"));
        ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(2, "package/arts.png", "Arts"));
        ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(3, "full.png", "Ignored"));
    }
};

TEST_P(PackLookup, FindsThroughTheLayers) {
    Build();
    const LookupCase& c = GetParam();
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes(c.request)), c.expected);
    EXPECT_EQ(AFileWrapper::exp_af_IsFileExist(c.request), std::string(c.expected) != "<null>");
}

// Requests are matched regardless of letter case and slash direction. "Artsui/Icon.PNG" must miss
// because a folder name counts only up to a separator. The climbing request would lead back to the
// real debug/Lua/override.lua if it were followed, so its miss shows that the path is refused and
// not merely absent.
const LookupCase kLookups[] = {
    {"folder_as_mounted", "Arts/ui/Icon.PNG", "new icon"},
    {"unified_lower_case", "arts/ui/icon.png", "new icon"},
    {"upper_case", "ARTS/UI/ICON.PNG", "new icon"},
    {"backslashes", "arts\\ui\\icon.png", "new icon"},
    {"compressed", "arts/ui/deep/a.txt", "compressed text"},
    {"lower_layer_first", "Lua/override.lua", "debug override"},
    {"loose_unified_request", "lua/override.lua", "debug override"},
    {"loose_any_case", "LUA\\Override.LUA", "debug override"},
    {"falls_to_later_layer", "arts/ui/only_base.txt", "from the base layer"},
    {"loose_not_allowed", "Lua/loose_only.lua", "<null>"},
    {"keep_full_path", "arts/full.txt", "full path"},
    {"folder_alone", "Arts", "<null>"},
    {"folder_prefix_only", "Artsui/Icon.PNG", "<null>"},
    {"missing", "arts/ui/none.png", "<null>"},
    {"climbing", "Lua/../../debug/Lua/override.lua", "<null>"},
    {"absolute", "/etc/passwd", "<null>"},
    {"empty", "", "<null>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PackLookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackSystem, RefusedPathsAreLoggedWithTheReason) {
    // The layer allows loose files, so the request really reaches the path check instead of
    // missing for want of a place to look.
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, Root().string(), true));
    EXPECT_FALSE(AFileWrapper::exp_af_IsFileExist("../secret"));
    EXPECT_EQ(LogCount(LogType::Warning, "refused path '../secret'"), 1) << LogText();
    EXPECT_FALSE(AFileWrapper::af_OpenFilePackage(0, "/etc/passwd", "x"));
    // A bad pack path is an error, while a bad request path above is only a warning. Each is
    // logged once with the path quoted.
    EXPECT_EQ(LogCount(LogType::Error, "'/etc/passwd'"), 1) << LogText();
}

TEST_F(PackSystem, LooseFileBehindASymbolicLinkOutOfTheRootIsRefused) {
    WriteFile("outside/secret.txt", "secret");
    std::filesystem::create_directories(Root() / "layer");
    // The request "link/secret.txt" has no climbing part and the file does exist, so a check of
    // the text of the path is not enough: the link itself has to be noticed.
    std::filesystem::create_directory_symlink(Root() / "outside", Root() / "layer" / "link");
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), true));
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("link/secret.txt")), "<null>");
    EXPECT_EQ(LogCount(LogType::Warning, "symbolic link"), 1) << LogText();
}

// A loose file is found ignoring letter case, like a pack entry: the name as written wins when it
// exists, the location query names the file as it lies on disk, and the safe join still applies.
TEST_F(PackSystem, LooseFilesMatchIgnoringCaseLikePackEntries) {
    WriteFile("layer/Arts/UI/Icon.png", "loose icon");
    // Two names that differ only in case need a file system that tells them apart. Each request
    // must get the file spelled exactly as asked, not whichever a case-blind search meets first.
    WriteFile("layer/x/a.txt", "lower");
    WriteFile("layer/x/A.txt", "upper");
    WriteFile("outside/Secret.txt", "secret");
    std::filesystem::create_directory_symlink(Root() / "outside", Root() / "layer" / "Link");
    // The pack holds the same path as the loose icon, so the text that comes back tells which of
    // the two was used.
    MakePack("layer/arts.png", {{"ui/icon.png", "packed icon", Method::Stored}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), true));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "arts.png", "Arts"));
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("arts/ui/icon.png")), "loose icon") << "the override wins";
    std::optional<std::string> name;
    int64_t offset = -1, length = 0;
    bool compressed = true;
    ASSERT_TRUE(AFileWrapper::exp_af_GetFileInfoInRealPckFile("ARTS/ui/ICON.PNG", name, offset, length, compressed));
    // The query returns the spelling on disk, not that of the request, because the caller opens
    // the file by this name and a case-sensitive system would not find "ICON.PNG".
    EXPECT_EQ(name, (Root() / "layer" / "Arts" / "UI" / "Icon.png").string());
    // A loose file is reported with length -1, meaning the file as a whole and not a range inside
    // a pack.
    EXPECT_EQ(length, -1);
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("x/a.txt")), "lower");
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("x/A.txt")), "upper");
    // A file added to a folder already listed is found at once, whether that folder had just changed
    // or had been still for long.
    WriteFile("layer/Arts/UI/New.png", "new");
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("arts/ui/new.png")), "new");
    const auto folder = Root() / "layer" / "Arts" / "UI";
    // Sets the folder's change time an hour back, so that it looks long unchanged. A remembered
    // listing would then seem current, and the file added next must still be found.
    std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("arts/ui/new.PNG")), "new");
    WriteFile("layer/Arts/UI/Later.png", "later");
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("arts/ui/later.png")), "later");
    std::filesystem::remove(folder / "Later.png");
    // Removal has to show as quickly as addition: a listing that still named the file must not
    // make the read succeed.
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("arts/ui/later.png")), "<null>");
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("link/secret.txt")), "<null>");
    // The request spells the folder "link" while the disk has "Link", so the case-blind search
    // leads to the link and the refusal must still apply there, with a single warning.
    EXPECT_EQ(LogCount(LogType::Warning, "symbolic link"), 1) << LogText();
}

TEST_F(PackSystem, LocationQueryForLooseStoredAndCompressedFiles) {
    WriteFile("layer/loose.txt", "loose bytes");
    // "first.txt" lies ahead of "stored.txt", so a query that gave the start of the payloads
    // instead of the entry's own offset would return the wrong bytes.
    const std::string pack = MakePack("layer/p.png", {{"first.txt", "0123456789", Method::Stored},
                                                      {"stored.txt", "stored bytes", Method::Stored},
                                                      {"zipped.txt", "zipped bytes zipped bytes", Method::Compressed}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), true));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));

    std::optional<std::string> name;
    // Starting values that no answer uses, so the checks below prove that the query wrote both
    // numbers.
    int64_t offset = -7, length = -7;
    bool compressed = true;
    ASSERT_TRUE(AFileWrapper::exp_af_GetFileInfoInRealPckFile("loose.txt", name, offset, length, compressed));
    EXPECT_EQ(name, (Root() / "layer" / "loose.txt").string());
    EXPECT_EQ(offset, 0);
    EXPECT_LT(length, 0);
    EXPECT_FALSE(compressed);

    ASSERT_TRUE(AFileWrapper::exp_af_GetFileInfoInRealPckFile("p/stored.txt", name, offset, length, compressed));
    EXPECT_EQ(name, pack);
    EXPECT_FALSE(compressed);
    EXPECT_EQ(length, 12);
    // A stored entry can be read from the pack file with plain file calls, given name, offset and
    // length. "stored bytes" is 12 characters, which matches the length above.
    EXPECT_EQ(ReadRange(*name, offset, length), "stored bytes");

    ASSERT_TRUE(AFileWrapper::exp_af_GetFileInfoInRealPckFile("p/zipped.txt", name, offset, length, compressed));
    EXPECT_TRUE(compressed);

    EXPECT_FALSE(AFileWrapper::exp_af_GetFileInfoInRealPckFile("p/none.txt", name, offset, length, compressed));
    // The name still held the pack's path from the query before. A failed query has to clear it,
    // or a caller could go on with the old answer.
    EXPECT_EQ(name, std::nullopt);
}

TEST_F(PackSystem, NonAsciiPathsCrossAsUtf8WithTheZeroCounted) {
    // "ü" is two UTF-8 bytes: the length that goes with the path is 3 + 4 + 1, not the 5 characters.
    EXPECT_EQ(AFileWrapper::StringToAnsiUtf8("aü.lua").size(), 8u);
    EXPECT_EQ(AFileWrapper::StringToAnsiUtf8("").size(), 1u);
    EXPECT_EQ(AFileWrapper::StringToAnsiUtf8("").back(), '\0');
    // The pack's file name and the entry's path both hold characters outside ASCII, so opening the
    // pack and looking up the entry each depend on UTF-8 passing through unchanged.
    MakePack("layer/包.png", {{"脚本/ü.lua", "return 'ü'", Method::Compressed}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), false));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "包.png", "Lua"));
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("lua/脚本/ü.lua")), "return 'ü'");
}

TEST_F(PackSystem, BuffersAreReleasedOnEveryPath) {
    MakePack("layer/p.png", {{"a.txt", "abc", Method::Compressed}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), false));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
    // The counters may already hold earlier activity, so only the differences between two
    // snapshots are compared.
    const BufferCounts before = Counts();

    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("p/a.txt")), "abc");
    EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes("p/missing.txt")), "<null>");
    try {
        // Unlike af_ReadFileAllBytes, which returns no value for a missing file, this call throws.
        // The null buffer must still be given back before the exception leaves.
        AFileWrapper::af_ReadAllBytes("p/missing.txt");
        ADD_FAILURE() << "no error for a missing file";
    } catch (const System::IO::IOException& e) {
        EXPECT_STREQ(e.what(), "failed to read file: p/missing.txt");
    }
    EXPECT_THROW(AFileWrapper::af_OpenRead("p/missing.txt"), System::IO::IOException);
    EXPECT_EQ(AFileWrapper::af_ReadAllText("p/a.txt"), "abc");

    const BufferCounts after = Counts();
    // The two buffers are from the successful reads of "p/a.txt", one as bytes and one as text.
    // The three null releases are from the three calls for "p/missing.txt", which differ only in
    // how they report the failure.
    EXPECT_EQ(after.handedOut - before.handedOut, 2);
    EXPECT_EQ(after.released - before.released, 2);
    EXPECT_EQ(after.nullReleases - before.nullReleases, 3);  // each failed read gave back its null once
}

TEST_F(PackSystem, TextKeepsALeadingByteOrderMark) {
    // The three bytes EF BB BF are the UTF-8 byte order mark. The text is handed on byte for byte,
    // so a caller that parses it must be ready to meet the mark.
    MakePack("layer/p.png", {{"bom.xml", "\xEF\xBB\xBF<a/>", Method::Compressed}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), false));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
    EXPECT_EQ(AFileWrapper::af_ReadAllText("p/bom.xml"), "\xEF\xBB\xBF<a/>");
}

TEST_F(PackSystem, MemoryStreamReleasesItsBufferOnce) {
    MakePack("layer/p.png", {{"a.txt", "abcdef", Method::Stored}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), false));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
    const BufferCounts before = Counts();
    {
        Ref<AFileWrapper::AFileMemoryStream> stream = AFileWrapper::af_OpenRead("p/a.txt");
        EXPECT_EQ(stream->Length(), 6);
        EXPECT_EQ(stream->ReadByte(), 'a');
        // The second Dispose must do nothing, since releasing the same buffer twice would free
        // memory no longer owned by the stream.
        stream->Dispose();
        stream->Dispose();
        EXPECT_TRUE(stream->IsDisposed());
    }
    { Ref<AFileWrapper::AFileMemoryStream> undisposed = AFileWrapper::af_OpenRead("p/a.txt"); }
    const BufferCounts after = Counts();
    // One buffer per stream. The first was released by Dispose and the second when its last Ref
    // went away, so neither disposing twice nor not at all upsets the balance.
    EXPECT_EQ(after.handedOut - before.handedOut, 2);
    EXPECT_EQ(after.released - before.released, 2);
    EXPECT_EQ(after.nullReleases - before.nullReleases, 0);
}

TEST_F(PackSystem, ReadsFromTwoThreadsAtOnce) {
    std::vector<PackedFile> files;
    for (int i = 0; i < 16; ++i) {
        // Each file has its own letter and length, from 1000 times 'a' to 1015 times 'p', so bytes
        // mixed up between threads would show. Stored and compressed entries alternate to exercise
        // both read paths.
        files.push_back({"f" + std::to_string(i) + ".txt", std::string(1000 + i, static_cast<char>('a' + i)),
                         i % 2 == 0 ? Method::Stored : Method::Compressed});
    }
    MakePack("layer/p.png", files);
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), false));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
    std::atomic<int> wrong{0};
    // Both threads run this same body. They only read the file list, and the one thing they change
    // together, the error count, is atomic.
    auto reader = [&] {
        for (int round = 0; round < 200; ++round) {
            // The 200 rounds go through the 16 files in turn, twelve full passes and eight more.
            // Both threads take the same order, so they often ask for the same entry at about the
            // same time.
            const PackedFile& f = files[static_cast<size_t>(round) % files.size()];
            if (Text(AFileWrapper::af_ReadFileAllBytes("p/" + f.path)) != f.text) ++wrong;
            std::optional<std::string> name;
            int64_t offset = 0, length = 0;
            bool compressed = false;
            if (!AFileWrapper::exp_af_GetFileInfoInRealPckFile("p/" + f.path, name, offset, length, compressed))
                ++wrong;
        }
    };
    std::thread worker(reader);
    reader();
    worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(PackSystem, SeparateFileReadTakesAFullPath) {
    WriteFile("voice/rec.amr", "recorded");
    uint8_t* data = nullptr;
    int32_t length = 0;
    // The path is a full one and no layer has been set up: this read goes past layers and packs.
    // On success the buffer belongs to the caller, who gives it back through
    // exp_af_ReleaseFileBuffer.
    ASSERT_TRUE(AFileWrapper::af_ReadSepFileAllBytes((Root() / "voice" / "rec.amr").string(), data, length));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), static_cast<size_t>(length)), "recorded");
    AFileWrapper::exp_af_ReleaseFileBuffer(data);
    EXPECT_FALSE(AFileWrapper::af_ReadSepFileAllBytes((Root() / "voice" / "none").string(), data, length));
    // The pointer still held the released buffer from the first read. The failed read must reset
    // it to null, which makes the release below harmless.
    EXPECT_EQ(data, nullptr);
    AFileWrapper::exp_af_ReleaseFileBuffer(data);
}

// A pipe where a pack or a separate file is read is refused at once: the reader never waits for a writer.
TEST_F(PackSystem, APipeInAFilesPlaceIsRefusedWithoutWaiting) {
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, Root().string(), true));
    const std::filesystem::path pipe = Root() / "extra.pck";
    // Opening a pipe for reading normally blocks until some process opens it for writing, and here
    // nobody does.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Runs the read on a thread of its own and returns true only if it came back within ten
    // seconds and reported failure. A reader that hangs cannot just be abandoned, because the
    // future from std::async waits for its thread when destroyed. The writer is opened without
    // blocking, so if no reader is there the open fails at once instead of hanging the test too.
    const auto refusedInTime = [&](auto read) {
        auto result = std::async(std::launch::async, read);
        if (result.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return !result.get();
        // Waiting on the pipe: a writer frees the reader, so the test ends and fails.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        // The writing end stays open until the reader has returned and is closed only afterwards.
        // A failed open gives a negative descriptor, which must not be closed.
        result.wait();
        if (writer >= 0) ::close(writer);
        return false;
    };
    EXPECT_TRUE(refusedInTime([] { return AFileWrapper::af_OpenFilePackage(0, "extra.pck", "Ex"); }));
    EXPECT_TRUE(refusedInTime([&] {
        uint8_t* data = nullptr;
        int32_t length = 0;
        const bool read = AFileWrapper::af_ReadSepFileAllBytes(pipe.string(), data, length);
        AFileWrapper::exp_af_ReleaseFileBuffer(data);
        return read;
    }));
}

// Both packs have the same file name and are mounted under the same folder "P", so only the layer
// number can tell them apart when layer 0 is closed.
TEST_F(PackSystem, ClosingPacksOfOneLayerLeavesTheOthers) {
    MakePack("a/p.png", {{"x.txt", "layer a", Method::Stored}});
    MakePack("b/p.png", {{"y.txt", "layer b", Method::Stored}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "a").string(), false));
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(1, (Root() / "b").string(), false));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(1, "p.png", "P"));
    AFileWrapper::exp_af_CloseAllPackagesOfLayer(0);
    EXPECT_FALSE(AFileWrapper::exp_af_IsFileExist("p/x.txt"));
    EXPECT_TRUE(AFileWrapper::exp_af_IsFileExist("p/y.txt"));
    AFileWrapper::exp_af_CloseAllFilePackages();
    EXPECT_FALSE(AFileWrapper::exp_af_IsFileExist("p/y.txt"));
}

TEST_F(PackSystem, OtherAlgorithmIdsAndUnknownLayersAreRefused) {
    MakePack("layer/p.png", {{"x.txt", "x", Method::Stored}});
    // Layer 5 has not been set up, so there is no root to resolve the pack's path against and the
    // open must fail.
    EXPECT_FALSE(AFileWrapper::af_OpenFilePackage(5, "p.png", "P"));
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), false));
    AFileWrapper::exp_af_SetAlgorithmID(160);
    // The pack file itself is good. It is the algorithm id set beforehand that makes the open
    // fail.
    EXPECT_FALSE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
    EXPECT_EQ(LogCount(LogType::Error, "pack algorithm 160 is not supported"), 1) << LogText();
    AFileWrapper::exp_af_SetAlgorithmID(161);
    // The same pack opens once the id is 161, so the refusal left nothing behind that blocks a
    // later attempt.
    EXPECT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
}

// Damage found when the pack is opened (header, index) or when an entry is read (payload).
struct DamageCase {
    const char* name;
    bool opens;            // the damage lies in a payload, found only by the read
    const char* expected;  // part of the error line
};

class PackDamage : public PackFixture, public ::testing::WithParamInterface<DamageCase> {};

// Writes a good pack, damages a copy of its bytes according to the case name, and writes it back
// before the layer opens it. A new case needs an entry in kDamage and a matching branch here;
// without the branch the pack stays intact.
TEST_P(PackDamage, IsReportedNamingPackAndEntry) {
    const DamageCase& c = GetParam();
    const std::string pack = MakePack("layer/p.png", {{"a.txt", std::string(300, 'a'), Method::Stored},
                                                      {"b.txt", std::string(5000, 'b'), Method::Compressed}});
    std::string bytes;
    {
        std::ifstream in(pack, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string name = c.name;
    // Opened before any damage is done, to learn from the index where each payload lies.
    const auto original = VelmoraPack::PackFile::Open(pack);
    const auto& entries = original->Index().Entries();
    if (name == "truncated") bytes.resize(bytes.size() - 3);
    // Overwrites the pack's own leading mark, so the file is turned away before its index is
    // looked at.
    if (name == "foreign") bytes.replace(0, 4, "\x89PNG");
    // Bit 0x20 turns one 'a' into 'A'. The index is untouched, so the pack still opens and the
    // damage comes to light only when the payload is read.
    if (name == "stored_checksum") bytes[entries[0].offset + 10] ^= 0x20;
    // A changed bit within compressed data could also upset the inflating. The expected message
    // makes sure that it is reported as a checksum mismatch.
    if (name == "compressed_checksum") bytes[entries[1].offset + 5] ^= 0x20;
    if (name == "short_inflate") {
        // Replace b.txt's index record with one whose size is larger than what its payload inflates to.
        const auto packIndex = VelmoraPack::PackFile::Open(pack);
        std::vector<VelmoraPack::Entry> entries = packIndex->Index().Entries();
        // Claims 5010 bytes where the payload inflates to 5000. The payload and its checksum are
        // left alone, so the size comparison is the only check that can fail.
        entries[1].size += 10;
        const std::vector<uint8_t> index = VelmoraPack::PackIndex::EncodeEntries(entries);
        VelmoraPack::Header h;
        h.entryCount = 2;
        // The index starts right after the last payload, so no payload moves and the offsets in
        // the entries remain valid.
        h.indexOffset = entries[1].offset + entries[1].storedSize;
        h.indexSize = index.size();
        // Computed anew over the changed index. With the old checksum the pack would already fail
        // to open, and the read would never be reached.
        h.indexCrc = static_cast<uint32_t>(crc32_z(0L, index.data(), index.size()));
        const auto head = VelmoraPack::PackIndex::EncodeHeader(h);
        // Cuts off the old index first, then writes the new header over the old one and appends
        // the new index, so that the index again ends exactly at the end of the file.
        bytes.resize(static_cast<size_t>(h.indexOffset));
        bytes.replace(0, head.size(), reinterpret_cast<const char*>(head.data()), head.size());
        bytes.append(reinterpret_cast<const char*>(index.data()), index.size());
    }
    std::ofstream(pack, std::ios::binary | std::ios::trunc) << bytes;

    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), false));
    EXPECT_EQ(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"), c.opens);
    if (c.opens) {
        // Reads the entry that was damaged, which is "a.txt" only in the stored case.
        EXPECT_EQ(Text(AFileWrapper::af_ReadFileAllBytes(name == "stored_checksum" ? "p/a.txt" : "p/b.txt")), "<null>");
    }
    // Exactly one error line is wanted for one damaged pack. It has to carry both the pack's path
    // and the reason, which the two counts check separately.
    EXPECT_EQ(LogCount(LogType::Error, "pack '" + pack + "'"), 1) << LogText();
    EXPECT_EQ(LogCount(LogType::Error, c.expected), 1) << LogText();
}

const DamageCase kDamage[] = {
    {"truncated", false, "truncated"},
    {"foreign", false, "not a pack file"},
    {"stored_checksum", true, "entry 'a.txt': checksum does not match"},
    {"compressed_checksum", true, "entry 'b.txt': checksum does not match"},
    {"short_inflate", true, "entry 'b.txt': inflates to 5000 bytes, not 5010"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PackDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackSystem, MkpackBuildsListsAndVerifies) {
    WriteFile("src/Lua/main.lua", "print('hi')");
    WriteFile("src/x.bundle", std::string(2000, 'x'));
    const std::string mkpack = std::string(GC_BINARY_DIR) + "/bin/mkpack";
    const std::string pack = (Root() / "out.png").string();
    // The quotes stop the shell from expanding the patterns. "x.bundle" matches both of them and
    // must end up stored, so the compress pattern "*" does not override the store pattern.
    const std::string build =
        mkpack + " build " + (Root() / "src").string() + " " + pack + " --store '*.bundle' --compress '*' > /dev/null";
    ASSERT_EQ(std::system(build.c_str()), 0);
    const auto opened = VelmoraPack::PackFile::Open(pack);
    ASSERT_EQ(opened->Index().Entries().size(), 2u);
    // The tool keeps paths relative to the source folder, so src/Lua/main.lua is found as
    // "lua/main.lua".
    EXPECT_EQ(opened->Index().FindLower("lua/main.lua")->method, Method::Compressed);
    EXPECT_EQ(opened->Index().FindLower("x.bundle")->method, Method::Stored);
    EXPECT_EQ(std::system((mkpack + " verify " + pack + " > /dev/null").c_str()), 0);
    EXPECT_EQ(std::system((mkpack + " list " + pack + " > /dev/null").c_str()), 0);
    {
        // Opening for both input and output changes the file in place. Output alone would empty it
        // first.
        std::fstream damage(pack, std::ios::binary | std::ios::in | std::ios::out);
        damage.seekp(static_cast<std::streamoff>(opened->Index().FindLower("x.bundle")->offset));
        // Replaces the first 'x' of the payload. The length and the index stay the same, so verify
        // can notice it only by checking the payload against its checksum.
        damage.put('y');
    }
    EXPECT_NE(std::system((mkpack + " verify " + pack + " 2> /dev/null > /dev/null").c_str()), 0);
}

// A link planted at the pack's name or at the name a fixed temporary file would take is never written
// through: the pack is built in a fresh folder and renamed into place, no work folder is left behind.
TEST_F(PackSystem, MkpackNeverWritesThroughALinkBesideItsTarget) {
    WriteFile("src/a.txt", "inside");
    WriteFile("victim", "untouched");
    const std::string mkpack = std::string(GC_BINARY_DIR) + "/bin/mkpack";
    // The first name is the target itself, the second the one a plain temporary file would use.
    // Writing through either link would overwrite the victim.
    for (const char* linked : {"out.png", "out.png.tmp"}) {
        std::filesystem::remove_all(Root() / "out");
        std::filesystem::create_directories(Root() / "out");
        std::filesystem::create_symlink(Root() / "victim", Root() / "out" / linked);
        const std::string pack = (Root() / "out" / "out.png").string();
        ASSERT_EQ(std::system((mkpack + " build " + (Root() / "src").string() + " " + pack + " > /dev/null").c_str()),
                  0)
            << linked;
        std::ifstream in(Root() / "victim", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched") << linked;
        // Renaming replaces the link and does not follow it, so the pack's name must now belong to
        // an ordinary file.
        EXPECT_FALSE(std::filesystem::is_symlink(pack)) << linked;
        EXPECT_EQ(VelmoraPack::PackFile::Open(pack)->Index().Entries().size(), 1u) << linked;
        // Looks for names that begin with the work folder's prefix, so a folder left over after a
        // successful build is caught whatever follows the prefix.
        for (const auto& entry : std::filesystem::directory_iterator(Root() / "out")) {
            EXPECT_NE(entry.path().filename().string().rfind(".mkpack-", 0), 0u) << entry.path();
        }
    }
}

// A link in the folder that leads out of it is refused: the build fails naming it and writes no pack.
// A link that stays inside is packed as the file it leads to.
TEST_F(PackSystem, MkpackRefusesALinkLeavingItsFolder) {
    WriteFile("src/a.txt", "inside");
    WriteFile("secret.txt", "secret");
    // This link stays inside the source folder, so the first build succeeds and holds two entries,
    // "a.txt" and "alias.txt".
    std::filesystem::create_symlink(Root() / "src" / "a.txt", Root() / "src" / "alias.txt");
    const std::string mkpack = std::string(GC_BINARY_DIR) + "/bin/mkpack";
    const std::string pack = (Root() / "out.png").string();
    const std::string build = mkpack + " build " + (Root() / "src").string() + " " + pack;
    ASSERT_EQ(std::system((build + " > /dev/null").c_str()), 0);
    EXPECT_EQ(VelmoraPack::PackFile::Open(pack)->Index().Entries().size(), 2u);
    // Removes the good pack, so that its absence after the second build proves that the failing
    // run wrote none.
    std::filesystem::remove(pack);

    std::filesystem::create_symlink(Root() / "secret.txt", Root() / "src" / "leak.txt");
    // The error text goes to a file outside the source folder, so it can be read back here and
    // does not become part of the input.
    const std::string errors = (Root() / "errors.txt").string();
    EXPECT_NE(std::system((build + " > /dev/null 2> " + errors).c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(pack));
    std::ifstream in(errors);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // The message has to name the offending link and give the reason, so that whoever runs the
    // build can find it among many files.
    EXPECT_NE(text.find("leak.txt"), std::string::npos) << text;
    EXPECT_NE(text.find("symbolic link"), std::string::npos) << text;
}

}  // namespace
