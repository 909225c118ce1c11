#pragma once
// Writes a pack file: entries are appended one after another, the index and header are written by
// Finish(). Used by tools/mkpack and by tests.

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "native/pack/PackFormat.h"

namespace VelmoraPack {

class PackWriter {
public:
    // Creates (or truncates) the pack at `path`. Throws PackError when it cannot.
    explicit PackWriter(std::string path);

    // Appends one file. `path` must be an acceptable relative path, unique ignoring letter case.
    void Add(std::string_view path, std::span<const uint8_t> bytes, Method method, int level = 9);
    // Writes the index and the header; the pack is complete afterwards.
    void Finish();

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    void Write(const void* data, size_t size);

    std::string m_path;
    std::ofstream m_out;
    uint64_t m_at = kHeaderSize;
    std::vector<Entry> m_entries;
    std::unordered_set<std::string> m_keys;
    bool m_finished = false;
};

}  // namespace VelmoraPack
