// Console progress: one line rewritten in place on a terminal, periodic plain lines in a log.
#include "update/downloader/ConsoleProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr int64_t MiB = 1024 * 1024;

std::string Captured(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) text += buffer;
    return text;
}

TEST(ConsoleProgressTest, TerminalRewritesOneLineInPlace) {
    std::FILE* out = std::tmpfile();
    double now = 0;
    Downloader::ConsoleProgress progress(out, true, [&] { return now; });
    now = 0;
    progress.Report(0, 256 * MiB);
    now = 2;
    progress.Report(128 * MiB, 256 * MiB);
    now = 4;
    progress.Report(256 * MiB, 256 * MiB);
    progress.Finish();
    EXPECT_EQ(Captured(out),
              "\r0.0 MiB of 256.0 MiB (0%) at 0.0 MiB/s"
              "\r128.0 MiB of 256.0 MiB (50%) at 64.0 MiB/s"
              "\r256.0 MiB of 256.0 MiB (100%) at 64.0 MiB/s\n");
    std::fclose(out);
}

TEST(ConsoleProgressTest, LogGetsPlainLinesAtMostOncePerInterval) {
    std::FILE* out = std::tmpfile();
    double now = 0;
    Downloader::ConsoleProgress progress(
        out, false, [&] { return now; }, 1.0);
    for (int i = 0; i <= 10; ++i) {
        now = i * 0.25;
        progress.Report(i * MiB, -1);
    }
    progress.Finish();
    EXPECT_EQ(Captured(out),
              "0.0 MiB at 0.0 MiB/s\n"
              "4.0 MiB at 4.0 MiB/s\n"
              "8.0 MiB at 4.0 MiB/s\n"
              "10.0 MiB at 4.0 MiB/s\n");
    std::fclose(out);
}

}  // namespace
