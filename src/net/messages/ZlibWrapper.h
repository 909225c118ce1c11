#pragma once
// ZlibWrapper: inflation of the directory reply's lists to their stated lengths.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class ZlibWrapper {
public:
    static constexpr const char* DLL_NAME = "Velmora";

    // Inflates `data` to exactly `uncompressedDataSize` bytes. When that fails, a list sent uncompressed
    // (at least that many bytes) is answered as it is; otherwise there is no result. A size above the
    // directory reply's bound is refused without allocating.
    static std::optional<std::vector<uint8_t>> uncompress(std::span<const uint8_t> data, int32_t uncompressedDataSize);

    // Inflates the zlib stream into the output area; true when it filled exactly `uncompressedDataSize` bytes.
    static bool exp_zlib_uncompress(const uint8_t* data, uint32_t dataSize, uint8_t* buffer,
                                    uint32_t uncompressedDataSize);
};
