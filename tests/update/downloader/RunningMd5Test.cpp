// The running MD5 of a download gives the digest of the whole file as it lies on disk, whatever part
// of it came through its blocks: from zero, resumed past a part already on disk, started again, with a
// part it never saw, or none at all.
#include "update/downloader/RunningMd5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DigestText.h"
#include "support/TempDir.h"

namespace {

struct Block {
    int64_t offset;
    int64_t size;
};

struct Md5Case {
    const char* name;
    std::vector<Block> blocks;  // handed to Add with the file's bytes at those offsets
};

class RunningMd5Cases : public ::testing::TestWithParam<Md5Case> {};

TEST_P(RunningMd5Cases, GivesTheDigestOfTheWholeFile) {
    TempDir dir;
    const std::string content = DigestText::RandomBytes(300000, 5);
    const std::string path = (dir.Path() / "file.bin").string();
    std::ofstream(path, std::ios::binary) << content;
    Downloader::RunningMd5 md5(path);
    for (const Block& block : GetParam().blocks)
        md5.Add(block.offset, reinterpret_cast<const uint8_t*>(content.data() + block.offset),
                static_cast<std::size_t>(block.size));
    int64_t size = 0;
    EXPECT_EQ(md5.Text(size), DigestText::Md5(content));
    EXPECT_EQ(size, 300000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunningMd5Cases,
    ::testing::Values(Md5Case{"FromZeroToTheEnd", {{0, 100000}, {100000, 100000}, {200000, 100000}}},
                      Md5Case{"ResumedPastAPartOnDisk", {{123457, 100000}, {223457, 76543}}},
                      Md5Case{"StartedAgainFromZero", {{0, 50000}, {50000, 50000}, {0, 150000}, {150000, 150000}}},
                      Md5Case{"WithAPartItNeverSaw", {{0, 1000}, {90000, 10000}}},
                      Md5Case{"StoppedBeforeTheEnd", {{0, 32768}}}, Md5Case{"WithoutAnyBlock", {}}),
    [](const ::testing::TestParamInfo<Md5Case>& info) { return std::string(info.param.name); });

TEST(RunningMd5, AMissingFileHasNoDigest) {
    TempDir dir;
    Downloader::RunningMd5 md5((dir.Path() / "missing.bin").string());
    int64_t size = 7;
    EXPECT_EQ(md5.Text(size), "");
    EXPECT_EQ(size, 0);
}

}  // namespace
