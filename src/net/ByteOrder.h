/*
 * Swaps the bytes of a value on a little-endian host and returns it unchanged otherwise, so the
 * same call converts in either direction.
 */
#pragma once
// VASK::Common::ByteOrder: conversion between host order and network (big-endian) order.

#include <bit>
#include <cstdint>

namespace VASK::Common {

class ByteOrder {
public:
    static constexpr uint16_t byteorder_16(uint16_t v) {
        // For 0x1234 the shifts give 0x12 | 0x123400 = 0x123412, and the cast keeps the low 16
        // bits, 0x3412.
        if constexpr (std::endian::native == std::endian::little) return static_cast<uint16_t>((v >> 8) | (v << 8));
        return v;
    }
    static constexpr uint32_t byteorder_32(uint32_t v) {
        if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(v);
        return v;
    }
    static constexpr uint64_t byteorder_64(uint64_t v) {
        if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(v);
        return v;
    }
};

}  // namespace VASK::Common
