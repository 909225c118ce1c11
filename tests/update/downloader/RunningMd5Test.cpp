// The running MD5 of a download gives the digest of the whole file as it lies on disk, whatever part
// of it came through its blocks: from zero, resumed past a part already on disk, started again, with a
// part it never saw, or none at all.
#include "update/downloader/RunningMd5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DigestText.h"
#include "support/TempDir.h"

namespace {

struct Block {
    int64_t offset;
    int64_t size;
};

constexpr int64_t kFileBytes = 3 * 1024 * 1024;  // past the first MiB the blocks go to the helper thread

// Blocks of 32 KiB (the last one shorter) covering [from, to).
std::vector<Block> Blocks(int64_t from, int64_t to) {
    std::vector<Block> blocks;
    for (int64_t at = from; at < to; at += 32768) blocks.push_back({at, std::min<int64_t>(32768, to - at)});
    return blocks;
}

std::vector<Block> Join(std::vector<Block> a, const std::vector<Block>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Md5Case {
    const char* name;
    std::vector<Block> blocks;  // handed to Add with the file's bytes at those offsets
};

class RunningMd5Cases : public ::testing::TestWithParam<Md5Case> {};

TEST_P(RunningMd5Cases, GivesTheDigestOfTheWholeFile) {
    TempDir dir;
    const std::string content = DigestText::RandomBytes(kFileBytes, 5);
    const std::string path = (dir.Path() / "file.bin").string();
    std::ofstream(path, std::ios::binary) << content;
    Downloader::RunningMd5 md5(path);
    for (const Block& block : GetParam().blocks)
        md5.Add(block.offset, reinterpret_cast<const uint8_t*>(content.data() + block.offset),
                static_cast<std::size_t>(block.size));
    int64_t size = 0;
    EXPECT_EQ(md5.Text(size), DigestText::Md5(content));
    EXPECT_EQ(size, kFileBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunningMd5Cases,
    ::testing::Values(Md5Case{"FromZeroToTheEnd", Blocks(0, kFileBytes)},
                      Md5Case{"ResumedPastAPartOnDisk", Blocks(123457, kFileBytes)},
                      Md5Case{"ResumedPastTheFirstMiB", Blocks(1600000, kFileBytes)},
                      Md5Case{"StartedAgainFromZero", Join(Blocks(0, 2000000), Blocks(0, kFileBytes))},
                      Md5Case{"WithAPartItNeverSaw", Join(Blocks(0, 1500000), Blocks(2000000, 2100000))},
                      Md5Case{"StoppedBeforeTheEnd", Blocks(0, 2500000)}, Md5Case{"WithoutAnyBlock", {}}),
    [](const ::testing::TestParamInfo<Md5Case>& info) { return std::string(info.param.name); });

// Destroyed with blocks still queued: nothing is left running.
TEST(RunningMd5, ADigestDroppedMidTransferStopsItsHelper) {
    TempDir dir;
    const std::string content = DigestText::RandomBytes(kFileBytes, 6);
    const std::string path = (dir.Path() / "file.bin").string();
    std::ofstream(path, std::ios::binary) << content;
    auto md5 = std::make_unique<Downloader::RunningMd5>(path);
    for (const Block& block : Blocks(0, kFileBytes))
        md5->Add(block.offset, reinterpret_cast<const uint8_t*>(content.data() + block.offset),
                 static_cast<std::size_t>(block.size));
    md5.reset();
}

TEST(RunningMd5, AMissingFileHasNoDigest) {
    TempDir dir;
    Downloader::RunningMd5 md5((dir.Path() / "missing.bin").string());
    int64_t size = 7;
    EXPECT_EQ(md5.Text(size), "");
    EXPECT_EQ(size, 0);
}

}  // namespace
