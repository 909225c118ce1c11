#pragma once
// System::IO::BinaryWriter: typed little-endian values into a stream, the counterpart of
// BinaryReader (7-bit length before a string's UTF-8 bytes, a boolean as one byte 1 or 0).

#include <cstdint>
#include <span>
#include <string_view>

#include "system/IO/Stream.h"
#include "system/Ref.h"

namespace System::IO {

class BinaryWriter : public System::Object {
    SYSTEM_TYPE(BinaryWriter, System::Object, "System.IO.BinaryWriter")
public:
    // Throws ArgumentNullException for no stream, ArgumentException for one that cannot be written.
    explicit BinaryWriter(Ref<Stream> output);

    const Ref<Stream>& BaseStream() const { return m_stream; }

    void Write(bool value) { WriteFixed<uint8_t>(value ? 1 : 0); }
    void Write(uint8_t value) { WriteFixed<uint8_t>(value); }
    void Write(int8_t value) { WriteFixed<uint8_t>(static_cast<uint8_t>(value)); }
    void Write(int16_t value) { WriteFixed<uint16_t>(static_cast<uint16_t>(value)); }
    void Write(uint16_t value) { WriteFixed<uint16_t>(value); }
    void Write(int32_t value) { WriteFixed<uint32_t>(static_cast<uint32_t>(value)); }
    void Write(uint32_t value) { WriteFixed<uint32_t>(value); }
    void Write(int64_t value) { WriteFixed<uint64_t>(static_cast<uint64_t>(value)); }
    void Write(uint64_t value) { WriteFixed<uint64_t>(value); }
    void Write(float value);
    void Write(double value);
    void Write(std::span<const uint8_t> bytes);
    // The UTF-8 byte count as a 7-bit encoded integer, then the bytes.
    void Write(std::string_view text);
    void Write7BitEncodedInt(int32_t value);
    void Flush();
    void Close();

private:
    template <typename U>
    void WriteFixed(U value) {
        uint8_t bytes[sizeof(U)];
        for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        Write(std::span<const uint8_t>(bytes, sizeof(U)));
    }

    Ref<Stream> m_stream;
};

}  // namespace System::IO
