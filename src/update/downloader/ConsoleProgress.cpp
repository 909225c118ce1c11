/*
 * Prints download progress to a stdio stream. Attach passes a downloader's events to Report, which
 * records the figures first and then lets the delay and the interval decide whether a line is
 * printed. Finish ends that output and resets the timing, so one object can serve several
 * transfers in turn. The attached handler keeps a pointer to this object, which must therefore
 * outlive the events, and nothing here is locked.
 */
#include "update/downloader/ConsoleProgress.h"

#include <unistd.h>

#include <chrono>
#include <cmath>

#include "update/downloader/FileDownloader.h"

namespace Downloader {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// KiB below one MiB, MiB from there.
std::string Bytes(double bytes) {
    char text[32];
    if (bytes < kMiB)
        std::snprintf(text, sizeof text, "%.1f KiB", bytes / 1024.0);
    else
        std::snprintf(text, sizeof text, "%.1f MiB", bytes / kMiB);
    return text;
}

}  // namespace

ConsoleProgress::ConsoleProgress(std::FILE* out, bool inPlace, std::function<double()> seconds, double interval,
                                 double delay)
    : m_out(out), m_inPlace(inPlace), m_seconds(std::move(seconds)), m_interval(interval), m_delay(delay) {
    if (!m_seconds)
        m_seconds = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
}

bool ConsoleProgress::IsTerminal(std::FILE* out) { return out != nullptr && ::isatty(::fileno(out)) != 0; }

bool ConsoleProgress::StandardErrorIsTerminal() {
    static const bool terminal = IsTerminal(stderr);
    return terminal;
}

void ConsoleProgress::Attach(FileDownloader& downloader) {
    // The downloader reports the end twice (the last block, then the completion): one final line.
    downloader.ProgressChanged.Add([this](FileDownloader&, const DownloadEventArgs& e) {
        if (e.CurrentFileSize() == e.TotalFileSize()) {
            if (m_finished) return;
            if (e.TotalFileSize() >= 0) Report(e.CurrentFileSize(), e.TotalFileSize());
            Finish();
            m_finished = true;
        } else {
            // An unequal count re-arms the end, so the next transfer on the same downloader gets
            // its own final line.
            m_finished = false;
            Report(e.CurrentFileSize(), e.TotalFileSize());
        }
    });
}

std::string ConsoleProgress::Line(int64_t current, int64_t total, double bytesPerSecond) {
    std::string line = Bytes(static_cast<double>(current));
    if (total > 0) {
        char percent[16];
        // The cast truncates: 12 MiB of 256 MiB is 4.69 and shows 4%, and 100% appears only once
        // all bytes are there. Multiplying as double avoids an int64 overflow.
        std::snprintf(percent, sizeof percent, " (%d%%)",
                      static_cast<int>(static_cast<double>(current) * 100.0 / static_cast<double>(total)));
        line += " of " + Bytes(static_cast<double>(total)) + percent;
    }
    // The negated comparison also catches NaN, which compares false with everything.
    if (!(bytesPerSecond >= 0.0) || !std::isfinite(bytesPerSecond)) return line;  // no rate known
    return line + " at " + Bytes(bytesPerSecond) + "/s";
}

double ConsoleProgress::Rate(double now) const {
    // The bytes of this transfer since its first report, over the time since then; none before
    // any time has passed (a resumed transfer's earlier bytes never count).
    const double elapsed = now - m_start;
    if (!(elapsed > 0.0) || m_current < m_base) return -1.0;
    // A transfer resumed at 100 MiB that stands at 115 MiB after 5 seconds gives 3 MiB/s, not 23.
    return static_cast<double>(m_current - m_base) / elapsed;
}

void ConsoleProgress::Report(int64_t current, int64_t total) {
    const double now = m_seconds();
    if (m_start < 0) {
        m_start = now;
        m_base = current;
    }
    m_current = current;
    m_total = total;
    if (!(now - m_start >= m_delay)) return;  // not a long download (yet)
    // A negative m_lastLine means nothing has been printed for this transfer, so its first line
    // never waits for the interval.
    if (!m_inPlace && m_lastLine >= 0 && now - m_lastLine < m_interval) return;
    const std::string line = Line(current, total, Rate(now));
    if (m_inPlace) {
        std::string padded = line;
        // The carriage return erases nothing: a 30-character line after one of 33 needs 3 spaces
        // to cover the old tail.
        if (padded.size() < m_lastWidth) padded.append(m_lastWidth - padded.size(), ' ');
        std::fprintf(m_out, "\r%s", padded.c_str());
        m_lastWidth = line.size();
        m_open = true;
    } else {
        std::fprintf(m_out, "%s\n", line.c_str());
    }
    m_lastLine = now;
    m_lastShown = current;
    std::fflush(m_out);
}

void ConsoleProgress::Finish() {
    if (m_inPlace) {
        if (m_open) std::fputc('\n', m_out);
        // In a log, a transfer that ended within the delay has no last line and stays silent here
        // too.
        m_open = false;
    } else if (m_lastLine >= 0 && m_lastShown != m_current) {
        // The final figures, unless the last periodic line already showed them.
        std::fprintf(m_out, "%s\n", Line(m_current, m_total, Rate(m_seconds())).c_str());
    }
    m_lastLine = -1.0;
    // The negative start makes the next Report take a new base and clock.
    m_start = -1.0;
    m_lastShown = -1;
    std::fflush(m_out);
}

}  // namespace Downloader
