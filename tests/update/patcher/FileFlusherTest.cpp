// The patcher's file flusher, compiled in from the native library: FlushAll covers every file recorded
// since the last call, a file that cannot be flushed fails it (the first such file in the order recorded
// is named, whichever thread met it), and the next batch starts clean.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <set>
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

// A pipe put in place of a recorded file (by anything else writing in the folder) fails the flush
// as a missing file does, instead of holding the patcher until something writes into the pipe.
TEST(FileFlusher, APipePutInPlaceOfARecordedFileFailsTheFlush) {
    struct Case {
        const char* what;
        std::size_t threads;
        int files;
        int pipe;
        int missing;  // -1: none
        int named;
    };
    const Case cases[] = {
        {"the only file, one thread", 1, 1, 0, -1, 0},
        {"among many, several threads", 4, 40, 13, -1, 13},
        {"before a missing file", 3, 30, 8, 21, 8},
        {"after a missing file", 3, 30, 21, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        FileFlusher flusher(c.threads);
        std::vector<fs::path> files;
        for (int i = 0; i < c.files; ++i) {
            files.push_back(Write(dir.Path() / ("p" + std::to_string(i)), "bytes"));
            flusher.Add(files.back());
        }
        const fs::path pipe = files[static_cast<std::size_t>(c.pipe)];
        fs::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        if (c.missing >= 0) fs::remove(files[static_cast<std::size_t>(c.missing)]);
        std::string error;
        std::future<bool> flushed = std::async(std::launch::async, [&] { return flusher.FlushAll(error); });
        if (flushed.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Held on the pipe: a writer that comes and goes lets it go, so the test can end.
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << "the flush waited on the pipe";
        }
        EXPECT_FALSE(flushed.get());
        EXPECT_NE(error.find("/p" + std::to_string(c.named) + "'"), std::string::npos) << error;
    }
}

}  // namespace
