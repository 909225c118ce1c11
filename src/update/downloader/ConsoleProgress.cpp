#include "update/downloader/ConsoleProgress.h"

#include <unistd.h>

#include <chrono>

#include "update/downloader/FileDownloader.h"

namespace Downloader {
namespace {

std::string Mebibytes(int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

ConsoleProgress::ConsoleProgress(std::FILE* out, bool inPlace, std::function<double()> seconds, double interval)
    : m_out(out), m_inPlace(inPlace), m_seconds(std::move(seconds)), m_interval(interval) {
    if (!m_seconds)
        m_seconds = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
}

bool ConsoleProgress::IsTerminal(std::FILE* out) { return out != nullptr && ::isatty(::fileno(out)) != 0; }

void ConsoleProgress::Attach(FileDownloader& downloader) {
    downloader.ProgressChanged.Add([this](FileDownloader&, const DownloadEventArgs& e) {
        if (e.CurrentFileSize() == e.TotalFileSize()) {
            if (e.TotalFileSize() >= 0) Report(e.CurrentFileSize(), e.TotalFileSize());
            Finish();
        } else {
            Report(e.CurrentFileSize(), e.TotalFileSize());
        }
    });
}

std::string ConsoleProgress::Line(int64_t current, int64_t total, double bytesPerSecond) {
    std::string line = Mebibytes(current);
    if (total > 0) {
        char percent[16];
        std::snprintf(percent, sizeof percent, " (%d%%)",
                      static_cast<int>(static_cast<double>(current) * 100.0 / static_cast<double>(total)));
        line += " of " + Mebibytes(total) + percent;
    }
    return line + " at " + Mebibytes(static_cast<int64_t>(bytesPerSecond)) + "/s";
}

void ConsoleProgress::Report(int64_t current, int64_t total) {
    const double now = m_seconds();
    if (m_start < 0) m_start = now;
    m_current = current;
    m_total = total;
    if (!m_inPlace && m_lastLine >= 0 && now - m_lastLine < m_interval) return;
    const double elapsed = now - m_start;
    const std::string line = Line(current, total, elapsed > 0 ? static_cast<double>(current) / elapsed : 0.0);
    if (m_inPlace) {
        std::string padded = line;
        if (padded.size() < m_lastWidth) padded.append(m_lastWidth - padded.size(), ' ');
        std::fprintf(m_out, "\r%s", padded.c_str());
        m_lastWidth = line.size();
        m_open = true;
    } else {
        std::fprintf(m_out, "%s\n", line.c_str());
    }
    m_lastLine = now;
    std::fflush(m_out);
}

void ConsoleProgress::Finish() {
    if (m_inPlace) {
        if (m_open) std::fputc('\n', m_out);
        m_open = false;
    } else if (m_lastLine >= 0) {
        // The final figures, unless the last periodic line already showed them.
        const double elapsed = m_seconds() - m_start;
        std::fprintf(m_out, "%s\n",
                     Line(m_current, m_total, elapsed > 0 ? static_cast<double>(m_current) / elapsed : 0.0).c_str());
    }
    m_lastLine = -1.0;
    m_start = -1.0;
    std::fflush(m_out);
}

}  // namespace Downloader
