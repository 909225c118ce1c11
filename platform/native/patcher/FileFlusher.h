#pragma once
// Flushes the files of a patch step to disk at once, before the step's version file may name them.
// Each file's writeback was started when its download completed, so the flushes find little data
// left to write; flushing them together at the step's end, on a few threads, lets the disk take them
// in one pass instead of one wait per file during the transfers (where each flush also held up the
// creation of the next file). One flush (fdatasync) per file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Velmora::Patcher {

class FileFlusher {
public:
    // At most `threads` flushes run at once (at least one).
    explicit FileFlusher(std::size_t threads = 4);

    // Records `file` to be flushed by the next FlushAll.
    void Add(std::filesystem::path file);
    // Flushes every file recorded since the last call and returns once all are on disk (or failed).
    // False with `error` naming the first file that could not be opened or flushed; true when none
    // was recorded.
    bool FlushAll(std::string& error);

private:
    static std::string Flush(const std::filesystem::path& file);

    const std::size_t m_threads;
    std::vector<std::filesystem::path> m_files;
};

}  // namespace Velmora::Patcher
