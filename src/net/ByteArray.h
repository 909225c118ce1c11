#pragma once
// ByteArray: a byte array handed to the scripts as one object (file bytes, text-asset bytes, recorded voice,
// downloads). It keeps the array it is given; a missing array has length 0.

#include <cstdint>
#include <memory>
#include <vector>

#include "system/Object.h"

class ByteArray : public System::Object {
    SYSTEM_TYPE(ByteArray, System::Object, "ByteArray")
public:
    ByteArray() = default;
    explicit ByteArray(std::shared_ptr<std::vector<uint8_t>> bs) : bytes(std::move(bs)) {}
    explicit ByteArray(std::vector<uint8_t> bs) : bytes(std::make_shared<std::vector<uint8_t>>(std::move(bs))) {}

    int32_t length() const { return bytes ? static_cast<int32_t>(bytes->size()) : 0; }

    // Shared, not copied: the holder and the scripts see the same bytes. Null when there is no array.
    std::shared_ptr<std::vector<uint8_t>> bytes;
};
