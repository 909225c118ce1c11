/*
 * Collects UTF-16 units in m_pending and sends them to a stream as encoded bytes. The Write
 * overloads end in the one that takes a u16string_view, which appends and lets Written decide
 * whether to encode now. Encode is the step that writes to the stream, with the preamble first
 * when one is due. Nothing is written on destruction, so the caller must end with Flush or Close.
 */
#include "system/IO/StreamWriter.h"

#include "system/Exception.h"
#include "system/Text/Utf.h"

namespace System::IO {

StreamWriter::StreamWriter(Ref<Stream> stream) : StreamWriter(std::move(stream), Text::Encoding::Default()) {}

StreamWriter::StreamWriter(Ref<Stream> stream, const Text::Encoding& encoding, int32_t bufferSize)
    : m_stream(std::move(stream)), m_encoding(&encoding), m_bufferSize(static_cast<size_t>(bufferSize)) {
    if (!m_stream) throw ArgumentNullException("Value cannot be null.\nParameter name: stream");
    if (!m_stream->CanWrite()) throw ArgumentException("Stream was not writable.");
    if (bufferSize <= 0) throw ArgumentOutOfRangeException("Positive number required.\nParameter name: bufferSize");
    // A seekable stream that is not at 0 is being continued, so it gets no preamble. A stream that
    // cannot seek gets one, as its position is not asked for.
    m_preambleDue = !m_encoding->GetPreamble().empty() && (!m_stream->CanSeek() || m_stream->Position() == 0);
}

StreamWriter::~StreamWriter() = default;

void StreamWriter::CheckOpen() const {
    if (!m_stream) throw ObjectDisposedException("Cannot write to a closed TextWriter.");
}

void StreamWriter::SetAutoFlush(bool value) {
    m_autoFlush = value;
    if (value) Flush();
}

void StreamWriter::Encode(bool all) {
    size_t n = m_pending.size();
    // A high surrogate at the end waits for its other half: of 'A' and D83D only 'A' is encoded,
    // and D83D stays for the next call.
    if (!all && n > 0 && Text::Utf::IsHighSurrogate(m_pending[n - 1])) --n;
    // Stands before the test of n, so flushing or closing an empty writer still writes the
    // preamble.
    if (m_preambleDue) {
        m_preambleDue = false;
        m_stream->Write(std::span<const uint8_t>(m_encoding->GetPreamble()));
    }
    if (n == 0) return;
    // The view points into m_pending, so encoding must come before the erase.
    const std::vector<uint8_t> bytes = m_encoding->GetBytes(std::u16string_view(m_pending.data(), n));
    m_pending.erase(0, n);
    m_stream->Write(std::span<const uint8_t>(bytes));
}

void StreamWriter::Written() {
    if (m_autoFlush) {
        Flush();
    } else if (m_pending.size() >= m_bufferSize) {
        Encode(false);
    }
}

void StreamWriter::Flush() {
    CheckOpen();
    Encode(true);
    m_stream->Flush();
}

void StreamWriter::Write(const std::vector<char16_t>& chars, int32_t index, int32_t count) {
    CheckOpen();
    if (index < 0 || count < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    if (static_cast<size_t>(index) + static_cast<size_t>(count) > chars.size()) {
        throw ArgumentException(
            "Offset and length were out of bounds for the array or count is greater than the number of elements from "
            "index to the end of the source collection.");
    }
    Write(std::u16string_view(chars.data() + index, static_cast<size_t>(count)));
}

void StreamWriter::Write(char16_t unit) { Write(std::u16string_view(&unit, 1)); }

void StreamWriter::Write(const std::vector<char16_t>& chars) { Write(std::u16string_view(chars.data(), chars.size())); }

void StreamWriter::Write(std::u16string_view units) {
    CheckOpen();
    m_pending.append(units);
    Written();
}

void StreamWriter::Write(std::string_view text) { Write(std::u16string_view(Text::Utf::ToUtf16(text))); }

void StreamWriter::WriteLine(std::string_view text) {
    Write(text);
    Write(u'\n');
}

void StreamWriter::Close() {
    if (!m_stream) return;
    Encode(true);
    m_stream->Flush();
    m_stream->Close();
    m_stream = nullptr;
}

}  // namespace System::IO
