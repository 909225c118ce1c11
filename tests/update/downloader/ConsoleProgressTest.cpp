// Console progress: one line rewritten in place on a terminal, periodic plain lines in a log, and
// attached to a real downloader over loopback: one final line per download, a rate of this attempt's
// bytes only, KiB below 1 MiB.
#include "update/downloader/ConsoleProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "update/downloader/FileDownloader.h"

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
              "\r0.0 KiB of 256.0 MiB (0%)"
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
              "0.0 KiB\n"
              "4.0 MiB at 4.0 MiB/s\n"
              "8.0 MiB at 4.0 MiB/s\n"
              "10.0 MiB at 4.0 MiB/s\n");
    std::fclose(out);
}

// With a delay, a transfer prints nothing until it has run that long: a short one (a patch's small
// file) never prints, on a terminal or into a log; a long one starts after the delay and ends with
// its final line.
TEST(ConsoleProgressTest, ATransferShorterThanTheDelayPrintsNothing) {
    const struct {
        const char* name;
        bool inPlace;
        double end;  // when the last report comes, in seconds
        const char* expected;
    } cases[] = {
        {"short, log", false, 0.5, ""},
        {"short, terminal", true, 0.5, ""},
        {"long, log", false, 3.0,
         "1.0 MiB of 3.0 MiB (33%) at 1.0 MiB/s\n2.0 MiB of 3.0 MiB (66%) at 1.0 MiB/s\n3.0 MiB of 3.0 MiB (100%) at "
         "1.0 MiB/s\n"},
        {"long, terminal", true, 3.0,
         "\r1.0 MiB of 3.0 MiB (33%) at 1.0 MiB/s\r2.0 MiB of 3.0 MiB (66%) at 1.0 MiB/s\r3.0 MiB of 3.0 MiB (100%) at "
         "1.0 MiB/s\n"},
    };
    for (const auto& c : cases) {
        std::FILE* out = std::tmpfile();
        double now = 0;
        Downloader::ConsoleProgress progress(
            out, c.inPlace, [&] { return now; }, 1.0, 1.0);
        // Reports at 0, a third, two thirds and the whole of the transfer's time.
        for (int i = 0; i <= 3; ++i) {
            now = c.end * i / 3.0;
            progress.Report(i * MiB, 3 * MiB);
        }
        progress.Finish();
        EXPECT_EQ(Captured(out), c.expected) << c.name;
        std::fclose(out);
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ConsoleProgressTest, OnARealDownloadOneFinalLineWithTheRateOfThisAttemptOnly) {
    TempDir dir;
    TestSupport::LoopbackHttpServer server;
    std::string content(3 * MiB, 'c');
    server.ServeFile("/f", content);
    const std::string dest = (dir.Path() / "f.bin").string();
    // A first attempt cut after 2 MiB leaves the partial file to resume.
    server.SetFault("/f", TestSupport::LoopbackHttpServer::Fault::CloseEarly, 2 * MiB, 2);
    {
        Downloader::FileDownloader first;
        EXPECT_ANY_THROW(first.Download(server.Url("/f"), dest));
    }

    std::FILE* out = std::tmpfile();
    int calls = 0;
    // The first event at 0 s, every later one at 10 s: the rate is this attempt's bytes over 10 s.
    Downloader::ConsoleProgress progress(
        out, false, [&] { return calls++ == 0 ? 0.0 : 10.0; }, 1000.0);
    Downloader::FileDownloader downloader;
    progress.Attach(downloader);
    downloader.Download(server.Url("/f"), dest);

    const std::vector<std::string> lines = Lines(Captured(out));
    std::fclose(out);
    ASSERT_FALSE(lines.empty());
    int finals = 0;
    for (const std::string& line : lines) finals += line.find("(100%)") != std::string::npos ? 1 : 0;
    EXPECT_EQ(finals, 1);
    const std::string& last = lines.back();
    const std::size_t at = last.find(" at ");
    ASSERT_NE(at, std::string::npos) << last;
    EXPECT_NE(last.find(" KiB/s"), std::string::npos) << last;
    EXPECT_LE(std::strtod(last.c_str() + at + 4, nullptr), 1024.0 / 10.0)
        << "at most the 1 MiB of this attempt: " << last;
}

}  // namespace
