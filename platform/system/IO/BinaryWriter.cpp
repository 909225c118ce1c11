/*
 * Writes numbers, bytes and length-prefixed text to a Stream it holds by reference. Floating-point
 * values go out as their bit patterns, and text as its byte count followed by its bytes. Once
 * Close has dropped the stream, writing bytes throws, while Flush and a second Close do nothing.
 */
#include "system/IO/BinaryWriter.h"

#include <bit>

#include "system/Exception.h"

namespace System::IO {

BinaryWriter::BinaryWriter(Ref<Stream> output) : m_stream(std::move(output)) {
    if (!m_stream) throw ArgumentNullException("Value cannot be null.\nParameter name: output");
    if (!m_stream->CanWrite()) throw ArgumentException("Stream was not writable.");
}

void BinaryWriter::Write(float value) { WriteFixed<uint32_t>(std::bit_cast<uint32_t>(value)); }

void BinaryWriter::Write(double value) { WriteFixed<uint64_t>(std::bit_cast<uint64_t>(value)); }

void BinaryWriter::Write(std::span<const uint8_t> bytes) {
    if (!m_stream) throw ObjectDisposedException("Cannot access a closed file.");
    m_stream->Write(bytes);
}

void BinaryWriter::Write(std::string_view text) {
    Write7BitEncodedInt(static_cast<int32_t>(text.size()));
    Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void BinaryWriter::Write7BitEncodedInt(int32_t value) {
    // Unsigned, so the shift brings in zeros and the loop ends for negative values too; those take
    // five bytes.
    auto v = static_cast<uint32_t>(value);
    while (v >= 0x80) {
        // The low seven bits go first, with the top bit saying that more follow: 300 is written as
        // 0xAC, 0x02.
        Write(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    Write(static_cast<uint8_t>(v));
}

void BinaryWriter::Flush() {
    if (m_stream) m_stream->Flush();
}

void BinaryWriter::Close() {
    if (m_stream) m_stream->Close();
    m_stream = nullptr;
}

}  // namespace System::IO
