// The patcher's file flusher, compiled in from the native library: Wait reports every file added so
// far, a file that cannot be flushed fails the Wait that follows (naming it) and only that one, and
// files still queued when the flusher goes are flushed, not dropped.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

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
    int missingAt;  // -1: every file exists
};

class FileFlusherCases : public ::testing::TestWithParam<FlushCase> {};

TEST_P(FileFlusherCases, WaitReportsTheFilesAddedSoFar) {
    const FlushCase& c = GetParam();
    TempDir dir;
    FileFlusher flusher(c.threads);
    for (int i = 0; i < c.files; ++i) {
        const fs::path file = dir.Path() / ("f" + std::to_string(i));
        flusher.Add(i == c.missingAt ? file : Write(file, "bytes " + std::to_string(i)));
    }
    std::string error;
    EXPECT_EQ(flusher.Wait(error), c.missingAt < 0) << error;
    if (c.missingAt >= 0) {
        EXPECT_NE(error.find("f" + std::to_string(c.missingAt) + "'"), std::string::npos) << error;
    }

    // The failure is reported once: the next batch starts clean.
    flusher.Add(Write(dir.Path() / "next", "next"));
    error.clear();
    EXPECT_TRUE(flusher.Wait(error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFlusherCases,
                         ::testing::Values(FlushCase{"Nothing", 2, 0, -1}, FlushCase{"OneThread", 1, 40, -1},
                                           FlushCase{"SeveralThreads", 4, 200, -1},
                                           FlushCase{"AMissingFileAmongMany", 3, 60, 17},
                                           FlushCase{"AMissingFirstFile", 1, 5, 0}),
                         [](const ::testing::TestParamInfo<FlushCase>& info) { return std::string(info.param.name); });

TEST(FileFlusher, FilesStillQueuedWhenItGoesAreFlushedFirst) {
    TempDir dir;
    std::vector<fs::path> files;
    {
        FileFlusher flusher(2);
        for (int i = 0; i < 100; ++i) {
            files.push_back(Write(dir.Path() / ("g" + std::to_string(i)), "g"));
            flusher.Add(files.back());
        }
    }  // no Wait: the destructor finishes the queue before the threads stop (ASan and TSan watch it)
    for (const fs::path& file : files) EXPECT_TRUE(fs::exists(file));
}

}  // namespace
