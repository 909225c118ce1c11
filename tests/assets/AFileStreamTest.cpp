// AFileStream over stored, loose and compressed files: positions are the file's own and no read
// returns a byte outside the file's window.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "support/PackFixture.h"
#include "assets/AFileStream.h"
#include "system/Exception.h"

using System::IO::SeekOrigin;
using VelmoraPack::Method;

namespace {

// The neighbours use only capitals and dashes, while the target uses only digits and lower-case
// letters, so a read that strays out of the target's window shows up at once in a comparison.
const std::string kBefore = "BEFORE-BEFORE-";
const std::string kTarget = "0123456789abcdefghijklmnopqrstuvwxyz";
const std::string kAfter = "AFTER-AFTER-AFTER";

enum class Storage { Stored, Loose, Compressed };

// The parameter selects the storage of the target, so the same expectations run against a stored
// pack entry, a loose file and a compressed pack entry.
class AFileStreamTest : public PackFixture, public ::testing::WithParamInterface<Storage> {
protected:
    // Builds the pack with the target between two stored neighbours, mounts the layer, opens the
    // package as "P" and only then opens the stream. In the Loose case the pack still holds
    // target.txt, but the stream is opened on a separate file under the layer's P directory. The
    // checks are EXPECT because gtest's ASSERT macros work only in functions that return void.
    Ref<AFileStream> OpenTarget() {
        const Method method = GetParam() == Storage::Compressed ? Method::Compressed : Method::Stored;
        MakePack("layer/p.png", {{"before.txt", kBefore, Method::Stored},
                                 {"target.txt", kTarget, method},
                                 {"after.txt", kAfter, Method::Stored}});
        if (GetParam() == Storage::Loose) WriteFile("layer/P/loose.txt", kTarget);
        EXPECT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), true));
        EXPECT_TRUE(AFileWrapper::af_OpenFilePackage(0, "p.png", "P"));
        return AFileStream::Open(GetParam() == Storage::Loose ? "P/loose.txt" : "p/target.txt");
    }
};

// Reads from the current position to the end in steps of 7. The 36 target bytes take five full
// reads and one read of a single byte; the next read returns 0 and ends the loop.
std::string ReadAll(AFileStream& stream) {
    std::string out;
    std::vector<uint8_t> buffer(7);
    // Only the first `got` bytes are appended, because a short read leaves bytes of the previous
    // step in the rest of the buffer.
    for (int32_t got; (got = stream.Read(buffer, 0, 7)) > 0;) out.append(buffer.begin(), buffer.begin() + got);
    return out;
}

TEST_P(AFileStreamTest, ReadsExactlyTheFile) {
    Ref<AFileStream> stream = OpenTarget();
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(stream->Length(), static_cast<int64_t>(kTarget.size()));
    EXPECT_EQ(ReadAll(*stream), kTarget);
    // At the end the two calls signal differently: ReadByte gives -1, and Read gives 0 however
    // much is asked for.
    EXPECT_EQ(stream->ReadByte(), -1);
    std::vector<uint8_t> buffer(100);
    EXPECT_EQ(stream->Read(buffer, 0, 100), 0);
}

TEST_P(AFileStreamTest, ReadsClipAtTheEndAndSeeksDoNot) {
    Ref<AFileStream> stream = OpenTarget();
    const int64_t length = stream->Length();
    std::vector<uint8_t> buffer(100, 0);
    // With a length of 36 this lands on 26, so the clipped read below returns the ten letters from
    // q to z.
    EXPECT_EQ(stream->Seek(-10, SeekOrigin::End), length - 10);
    EXPECT_EQ(stream->Read(buffer, 0, 100), 10);  // 100 asked, 10 left
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 10), kTarget.substr(kTarget.size() - 10));
    EXPECT_EQ(stream->Seek(0, SeekOrigin::End), length);
    EXPECT_EQ(stream->Seek(10, SeekOrigin::Begin), 10);
    // 10 - 4 = 6; reading the byte there then moves the position to 7.
    EXPECT_EQ(stream->Seek(-4, SeekOrigin::Current), 6);
    EXPECT_EQ(stream->ReadByte(), kTarget[6]);
    EXPECT_EQ(stream->Position(), 7);
    // Past the end: the target stands, and reads return nothing rather than the next file's bytes.
    EXPECT_EQ(stream->Seek(length + 5, SeekOrigin::Begin), length + 5);
    EXPECT_EQ(stream->Read(buffer, 0, 100), 0);
    EXPECT_EQ(stream->ReadByte(), -1);
    stream->SetPosition(0);
    EXPECT_EQ(ReadAll(*stream), kTarget);
    // Offset 0 is valid from any real origin, so the exception can only come from the origin value
    // itself.
    EXPECT_THROW(stream->Seek(0, static_cast<SeekOrigin>(3)), System::IO::IOException);
}

// Before the start: refused, the position stays, and no read returns a byte in front of the file
// (for a stored file, the previous file's bytes in the pack).
TEST_P(AFileStreamTest, SeeksBeforeTheStartAreRefused) {
    Ref<AFileStream> stream = OpenTarget();
    std::vector<uint8_t> buffer(100, 0);
    // Position 3 is the baseline that has to survive each refused seek below.
    EXPECT_EQ(stream->Seek(3, SeekOrigin::Begin), 3);
    struct Case {
        int64_t offset;
        SeekOrigin origin;
    };
    // From position 3, -4 lands on -1, and -100 from the end lands on 36 - 100 = -64. INT64_MIN
    // lies far below zero, and INT64_MAX added to the length does not fit into int64_t; it has to
    // be refused as well, not wrapped round.
    for (const Case& c : {Case{-1, SeekOrigin::Begin}, Case{-4, SeekOrigin::Current}, Case{-100, SeekOrigin::End},
                          Case{INT64_MIN, SeekOrigin::Current}, Case{INT64_MAX, SeekOrigin::End}}) {
        EXPECT_THROW(stream->Seek(c.offset, c.origin), System::IO::IOException) << c.offset;
        EXPECT_EQ(stream->Position(), 3) << c.offset;
    }
    EXPECT_THROW(stream->SetPosition(-5), System::IO::IOException);
    // The byte at 3 proves that the real read position did not move either. It leaves the stream
    // at 4, which is why the remaining data is compared with substr(4).
    EXPECT_EQ(stream->ReadByte(), kTarget[3]);
    const int32_t got = stream->Read(buffer, 0, 100);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + got), kTarget.substr(4));
}

TEST_P(AFileStreamTest, ReportsWhereTheBytesLie) {
    Ref<AFileStream> stream = OpenTarget();
    switch (GetParam()) {
        case Storage::Stored:
            EXPECT_FALSE(stream->isCompressed());
            EXPECT_FALSE(stream->isSepFile());
            EXPECT_EQ(stream->FileName(), (Root() / "layer" / "p.png").string());
            // Only a lower bound: at least the pack header and the 14 bytes of before.txt lie in
            // front. The exact place is proved by reading the pack at the reported offset.
            EXPECT_GE(stream->FileOffset(), static_cast<int64_t>(VelmoraPack::kHeaderSize + kBefore.size()));
            {
                // The reported window holds exactly the file's bytes.
                std::ifstream pack(*stream->FileName(), std::ios::binary);
                pack.seekg(stream->FileOffset());
                std::string window(kTarget.size(), '\0');
                pack.read(window.data(), static_cast<std::streamsize>(window.size()));
                EXPECT_EQ(window, kTarget);
            }
            break;
        case Storage::Loose:
            EXPECT_TRUE(stream->isSepFile());
            EXPECT_EQ(stream->FileName(), (Root() / "layer" / "P" / "loose.txt").string());
            EXPECT_EQ(stream->FileOffset(), 0);
            break;
        case Storage::Compressed:
            EXPECT_TRUE(stream->isCompressed());
            // A compressed target has no place in a file that could be read directly, so there is
            // no name and the offset is 0.
            EXPECT_EQ(stream->FileName(), std::nullopt);
            EXPECT_EQ(stream->FileOffset(), 0);
            break;
    }
}

TEST_P(AFileStreamTest, DisposingGivesACompressedBufferBackOnce) {
    // The counts are taken before the stream is opened and again after the inner scope has dropped
    // it, so two Dispose calls and the end of the reference must together release one buffer. Only
    // differences are compared, which keeps the starting values out of the result.
    const BufferCounts before = Counts();
    {
        Ref<AFileStream> stream = OpenTarget();
        stream->Dispose();
        stream->Dispose();
    }
    const BufferCounts after = Counts();
    const int64_t expected = GetParam() == Storage::Compressed ? 1 : 0;
    EXPECT_EQ(after.handedOut - before.handedOut, expected);
    EXPECT_EQ(after.released - before.released, expected);
}

TEST_P(AFileStreamTest, WritingIsNotImplemented) {
    Ref<AFileStream> stream = OpenTarget();
    EXPECT_FALSE(stream->CanWrite());
    EXPECT_THROW(stream->Flush(), System::NotImplementedException);
    EXPECT_THROW(stream->SetLength(3), System::NotImplementedException);
    EXPECT_THROW(stream->Write(std::vector<uint8_t>{1}, 0, 1), System::NotImplementedException);
}

INSTANTIATE_TEST_SUITE_P(Storages, AFileStreamTest,
                         ::testing::Values(Storage::Stored, Storage::Loose, Storage::Compressed), [](const auto& info) {
                             return info.param == Storage::Stored  ? std::string("Stored")
                                    : info.param == Storage::Loose ? std::string("Loose")
                                                                   : std::string("Compressed");
                         });

class AFileStreamOpen : public PackFixture {};

// The layer is mounted but no package is opened, so the query cannot be resolved. The message has
// to carry the path as the caller wrote it.
TEST_F(AFileStreamOpen, MissingFileNamesTheQuery) {
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, Root().string(), true));
    try {
        AFileStream::Open("arts/none.bundle");
        // Without this line an Open that succeeds would let the test pass without checking
        // anything.
        FAIL() << "opened a missing file";
    } catch (const System::IO::IOException& e) {
        EXPECT_STREQ(e.what(), "failed to call exp_af_GetFileInfoInRealPckFile: arts/none.bundle");
    }
}

}  // namespace
