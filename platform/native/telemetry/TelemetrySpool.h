#pragma once
// The telemetry client's spool: one file of event lines under the assets path. Every event is
// appended as one whole line and flushed to disk before it counts as queued, so events survive a
// crash or a run without network; lines leave the file only after the collector took them.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Velmora::Telemetry {

class TelemetrySpool {
public:
    explicit TelemetrySpool(std::filesystem::path file) : m_file(std::move(file)) {}

    const std::filesystem::path& File() const { return m_file; }

    // Appends the lines (none may hold a line break) and syncs the file. Throws std::runtime_error
    // naming the file when it cannot be written.
    void Append(const std::vector<std::string>& lines) const;
    // Up to `maxLines` lines from the front of the spool (empty when there is no spool).
    std::vector<std::string> ReadFront(std::size_t maxLines) const;
    // Removes the first `count` lines: the rest is written to a temporary file that replaces the
    // spool, so a crash leaves either the old or the new spool, never a torn one.
    void DropFront(std::size_t count) const;

private:
    std::vector<std::string> ReadAll() const;

    std::filesystem::path m_file;
};

}  // namespace Velmora::Telemetry
