#pragma once
// Downloader::RunningMd5: the MD5 of a file taken while it is written, so a finished download needs no
// second pass over its bytes. Blocks come in the order they were written, each with the file offset of
// its first byte; a block that does not continue the bytes digested so far (the first block of a
// resumed transfer) first digests the file's bytes before it from disk. Text reads whatever is left on
// disk past the digested bytes, so it always gives the digest of the whole file as it lies there.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Downloader {

class RunningMd5 {
public:
    explicit RunningMd5(std::string path);
    ~RunningMd5();
    RunningMd5(const RunningMd5&) = delete;
    RunningMd5& operator=(const RunningMd5&) = delete;

    // Digests `count` bytes written at `offset`.
    void Add(int64_t offset, const uint8_t* data, std::size_t count);
    // The digest of the whole file (lower-case hexadecimal) and its length; empty when the file cannot
    // be read.
    std::string Text(int64_t& fileSize);

private:
    // Digests the file's bytes from the digested length up to `end` (its end with -1); false on an
    // I/O error or a file shorter than `end`.
    bool AddFromFile(int64_t end);
    void Restart();

    std::string m_path;
    struct Context;
    std::unique_ptr<Context> m_context;
    int64_t m_digested = 0;
    bool m_failed = false;
};

}  // namespace Downloader
