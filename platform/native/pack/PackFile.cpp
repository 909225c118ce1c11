/*
 * Opens a pack, loads its index into memory and reads single entries on demand. Open checks the
 * file and parses header and index before a PackFile exists; the object then owns the descriptor
 * until it is destroyed. Read fetches an entry's stored bytes through ReadPayload, which checks
 * their checksum, and inflates them if compressed. Failures are thrown as PackError naming the
 * pack.
 */
#include "native/pack/PackFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace VelmoraPack {
namespace {

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Reads exactly `count` bytes at `offset`; returns an error text or an empty string.
std::string ReadAt(int fd, uint8_t* out, uint64_t count, uint64_t offset) {
    while (count > 0) {
        // pread carries its own offset and leaves the descriptor's position alone, so several
        // threads can read one pack at once.
        const ssize_t got = ::pread(fd, out, count, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        if (got == 0) return "the file ends early";
        out += got;
        count -= static_cast<uint64_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return {};
}

}  // namespace

PackFile::PackFile(std::string path, int fd, PackIndex index)
    : m_path(std::move(path)), m_fd(fd), m_index(std::move(index)) {}

// No read may still be running here; PackSystem ensures it by closing packs under its exclusive
// lock.
PackFile::~PackFile() { ::close(m_fd); }

std::unique_ptr<PackFile> PackFile::Open(const std::string& path) {
    // Opened without blocking, so a pipe or a device in the pack's place is refused below instead of
    // holding the caller until something writes to it; on a regular file the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw PackError("pack " + Quote(path) + ": cannot open: " + std::strerror(errno));
    // Until the PackFile takes over the descriptor, the catch below must close it on any failure.
    try {
        struct stat st {};
        if (::fstat(fd, &st) != 0) throw PackError("pack " + Quote(path) + ": cannot stat: " + std::strerror(errno));
        if (!S_ISREG(st.st_mode)) throw PackError("pack " + Quote(path) + ": is not a regular file");
        const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
        uint8_t headerBytes[kHeaderSize] = {};
        // A file shorter than the header is not read; ParseHeader then gets zeroed bytes and the
        // true file size.
        if (fileSize >= kHeaderSize) {
            if (std::string why = ReadAt(fd, headerBytes, kHeaderSize, 0); !why.empty()) {
                throw PackError("pack " + Quote(path) + ": cannot read the header: " + why);
            }
        }
        const Header header = PackIndex::ParseHeader(headerBytes, fileSize, path);
        std::vector<uint8_t> indexBytes(static_cast<size_t>(header.indexSize));
        if (std::string why = ReadAt(fd, indexBytes.data(), header.indexSize, header.indexOffset); !why.empty()) {
            throw PackError("pack " + Quote(path) + ": cannot read the index: " + why);
        }
        PackIndex index = PackIndex::Parse(header, indexBytes, path);
        return std::unique_ptr<PackFile>(new PackFile(path, fd, std::move(index)));
    } catch (...) {
        ::close(fd);
        throw;
    }
}

void PackFile::ReadPayload(const Entry& entry, uint8_t* out) const {
    if (std::string why = ReadAt(m_fd, out, entry.storedSize, entry.offset); !why.empty()) {
        throw PackError("pack " + Quote(m_path) + ": entry " + Quote(entry.path) + ": read failed: " + why);
    }
    // The checksum covers the bytes as stored, so a damaged compressed payload is caught before
    // zlib sees it.
    if (crc32_z(0L, out, static_cast<z_size_t>(entry.storedSize)) != entry.crc) {
        throw PackError("pack " + Quote(m_path) + ": entry " + Quote(entry.path) + ": checksum does not match");
    }
}

// For a compressed entry `out` needs entry.size bytes, for a stored one storedSize. After a throw
// its content must not be used.
void PackFile::Read(const Entry& entry, uint8_t* out) const {
    if (entry.method == Method::Stored) {
        ReadPayload(entry, out);
        return;
    }
    // The compressed payload goes through a per-thread scratch buffer, so steady reads allocate nothing
    // but the result.
    thread_local std::vector<uint8_t> scratch;
    // The buffer only grows and may be longer than this payload, so the input length below comes
    // from storedSize, not from scratch.size().
    if (scratch.size() < entry.storedSize) scratch.resize(static_cast<size_t>(entry.storedSize));
    ReadPayload(entry, scratch.data());
    // Both go in as limits and come back as the counts actually written and read.
    uLongf produced = static_cast<uLongf>(entry.size);
    uLong consumed = static_cast<uLong>(entry.storedSize);
    // A zero-length output needs a valid pointer for zlib; `out` may be anything then.
    uint8_t spare = 0;
    const int rc = uncompress2(entry.size > 0 ? out : &spare, &produced, scratch.data(), &consumed);
    if (rc != Z_OK) {
        const char* why = rc == Z_BUF_ERROR    ? "it is cut off or inflates past its size"
                          : rc == Z_DATA_ERROR ? "its zlib data is corrupt"
                                               : "zlib failed";
        throw PackError("pack " + Quote(m_path) + ": entry " + Quote(entry.path) + ": does not inflate to its " +
                        std::to_string(entry.size) + " bytes: " + why);
    }
    // zlib also reports success for a stream that ends early: with a size of 100, one inflating to
    // 80 bytes gives Z_OK and is refused here.
    if (produced != entry.size) {
        throw PackError("pack " + Quote(m_path) + ": entry " + Quote(entry.path) + ": inflates to " +
                        std::to_string(produced) + " bytes, not " + std::to_string(entry.size));
    }
    // Likewise a stream ending after 55 of 60 stored bytes inflates without error, so the leftover
    // 5 are noticed only by this comparison.
    if (consumed != entry.storedSize) {
        throw PackError("pack " + Quote(m_path) + ": entry " + Quote(entry.path) + ": has bytes after its zlib stream");
    }
}

}  // namespace VelmoraPack
