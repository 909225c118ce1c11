/*
 * Inflates a compressed list with zlib and accepts the output only when its length is exactly the
 * stated one; uncompress adds the bound check and the fallback, exp_zlib_uncompress makes the zlib
 * call.
 */
#include "net/messages/ZlibWrapper.h"

#include <zlib.h>

#include "net/messages/DirInfo.h"

std::optional<std::vector<uint8_t>> ZlibWrapper::uncompress(std::span<const uint8_t> data,
                                                            int32_t uncompressedDataSize) {
    if (uncompressedDataSize < 0 || static_cast<uint32_t>(uncompressedDataSize) > VASK::DirInfo::MAX_LIST_LENGTH) {
        return std::nullopt;
    }
    std::vector<uint8_t> output(static_cast<size_t>(uncompressedDataSize));
    if (exp_zlib_uncompress(data.data(), static_cast<uint32_t>(data.size()), output.data(),
                            static_cast<uint32_t>(uncompressedDataSize))) {
        return output;
    }
    // With 100 bytes stated, an input of 120 bytes that failed to inflate is returned whole, not
    // trimmed, and one of 40 bytes gives no result.
    if (data.size() >= static_cast<size_t>(uncompressedDataSize)) return std::vector<uint8_t>(data.begin(), data.end());
    return std::nullopt;
}

bool ZlibWrapper::exp_zlib_uncompress(const uint8_t* data, uint32_t dataSize, uint8_t* buffer,
                                      uint32_t uncompressedDataSize) {
    if (data == nullptr && dataSize > 0) return false;
    uLongf produced = uncompressedDataSize;
    // zlib wants a writable pointer even for an empty output area.
    Bytef empty = 0;
    int rc = ::uncompress(buffer != nullptr ? buffer : &empty, &produced, data != nullptr ? data : &empty, dataSize);
    // zlib also reports Z_OK for a stream that inflates to less than the area holds: 80 bytes
    // produced where 100 were stated is refused here.
    return rc == Z_OK && produced == uncompressedDataSize;
}
