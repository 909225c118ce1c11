#pragma once
// md5_t: a 16-byte digest record read from a little-endian binary reader.

#include <algorithm>
#include <array>
#include <cstdint>

#include "net/commands/BinaryReader.h"

class md5_t {
public:
    static constexpr int32_t MD5_SIZE = 16;
    std::array<uint8_t, MD5_SIZE> data{};

    int32_t size() const { return MD5_SIZE; }
    const uint8_t* begin() const { return data.data(); }
    void unmarshal(VASK::BinaryReader& reader) {
        auto bytes = reader.ReadBytes(MD5_SIZE);
        std::copy(bytes.begin(), bytes.end(), data.begin());
    }
};
