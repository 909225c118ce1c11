// The patcher's file flusher, compiled in from the native library: FlushAll covers every file recorded
// since the last call, a file that cannot be flushed fails it (the first such file in the order recorded
// is named, whichever thread met it), and the next batch starts clean.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "native/patcher/FileFlusher.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Velmora::Patcher::FileFlusher;

fs::path Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct FlushCase {
    const char* name;
    std::size_t threads;
    int files;
    std::set<int> missing;
    int named;  // the file the error names; -1: no error
};

class FileFlusherCases : public ::testing::TestWithParam<FlushCase> {};

TEST_P(FileFlusherCases, FlushAllReportsTheFirstFileThatCouldNotBeFlushed) {
    const FlushCase& c = GetParam();
    TempDir dir;
    FileFlusher flusher(c.threads);
    for (int i = 0; i < c.files; ++i) {
        const fs::path file = dir.Path() / ("f" + std::to_string(i));
        flusher.Add(c.missing.count(i) != 0 ? file : Write(file, "bytes " + std::to_string(i)));
    }
    std::string error;
    EXPECT_EQ(flusher.FlushAll(error), c.named < 0) << error;
    if (c.named >= 0) {
        EXPECT_NE(error.find("/f" + std::to_string(c.named) + "'"), std::string::npos) << error;
    }

    // The batch is gone either way: the next one holds only its own files.
    flusher.Add(Write(dir.Path() / "next", "next"));
    error.clear();
    EXPECT_TRUE(flusher.FlushAll(error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFlusherCases,
                         ::testing::Values(FlushCase{"Nothing", 4, 0, {}, -1}, FlushCase{"OneThread", 1, 40, {}, -1},
                                           FlushCase{"MoreThreadsThanFiles", 8, 3, {}, -1},
                                           FlushCase{"SeveralThreads", 4, 200, {}, -1},
                                           FlushCase{"AMissingFileAmongMany", 3, 60, {17}, 17},
                                           FlushCase{"TwoMissingTheFirstIsNamed", 4, 120, {90, 31}, 31},
                                           FlushCase{"AMissingFirstFile", 1, 5, {0}, 0}),
                         [](const ::testing::TestParamInfo<FlushCase>& info) { return std::string(info.param.name); });

// Each recorded file's writeback is started on a helper thread while more are recorded: a flusher
// destroyed with starts still queued (a stage that failed before its flush) leaves its files alone and
// ends, and one whose files went away or became folders before their start still flushes the rest.
TEST(FileFlusher, WritebacksStartedAsFilesAreRecordedNeverOutliveTheFlusher) {
    TempDir dir;
    for (const bool flush : {false, true}) {
        FileFlusher flusher(2);
        for (int i = 0; i < 300; ++i) {
            const fs::path file = dir.Path() / ("w" + std::to_string(i));
            Write(file, std::string(4096, static_cast<char>('a' + i % 26)));
            flusher.Add(file);
        }
        fs::remove(dir.Path() / "w7");
        fs::remove(dir.Path() / "w9");
        fs::create_directory(dir.Path() / "w9");
        if (flush) {
            std::string error;
            EXPECT_FALSE(flusher.FlushAll(error));
            EXPECT_NE(error.find("/w7'"), std::string::npos) << error;
        }
    }
    EXPECT_EQ(fs::file_size(dir.Path() / "w299"), 4096U);
}

}  // namespace
