#pragma once
// Progress of a long download on the console: bytes done, the total and the rate. On a terminal one
// line is rewritten in place; into a log, a plain line is written at most once per interval and once
// at the end. With a delay, a transfer shows nothing until it has run that long: only long downloads
// show their progress, and the many short files of a patch print nothing.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace Downloader {

class FileDownloader;

class ConsoleProgress {
public:
    // `seconds` is a monotonic clock in seconds (injected by tests).
    ConsoleProgress(std::FILE* out, bool inPlace, std::function<double()> seconds = {}, double interval = 1.0,
                    double delay = 0.0);

    static bool IsTerminal(std::FILE* out);
    // Whether the standard error stream is a terminal, asked once per process.
    static bool StandardErrorIsTerminal();
    // Reports every progress event of the downloader (the end of the transfer finishes the line).
    void Attach(FileDownloader& downloader);

    void Report(int64_t current, int64_t total);
    void Finish();

    // "12.0 MiB of 256.0 MiB (4%) at 3.0 MiB/s"; without a total, "12.0 MiB at 3.0 MiB/s"; KiB below
    // one MiB; a negative rate (none known yet) is left out.
    static std::string Line(int64_t current, int64_t total, double bytesPerSecond);

private:
    double Rate(double now) const;

    std::FILE* m_out;
    bool m_inPlace;
    std::function<double()> m_seconds;
    double m_interval;
    double m_delay;
    double m_start = -1.0;
    double m_lastLine = -1.0;
    int64_t m_base = 0;  // bytes already there at the first report (a resumed transfer)
    int64_t m_current = 0;
    int64_t m_lastShown = -1;
    bool m_finished = false;
    int64_t m_total = -1;
    std::size_t m_lastWidth = 0;
    bool m_open = false;
};

}  // namespace Downloader
