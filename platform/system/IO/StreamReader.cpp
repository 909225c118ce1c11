/*
 * Turns the bytes of a stream into UTF-16 units and hands them out singly, by line or as a whole.
 * Fill is where reading and decoding happen: it appends to m_chars, and the readers take units at
 * m_charPos and call it when none are left. The first Fill also settles the encoding. Bytes that
 * cannot be decoded yet wait in m_carry. Fill drops the consumed units and resets m_charPos, so an
 * index into m_chars does not survive it.
 */
#include "system/IO/StreamReader.h"

#include <string_view>

#include "system/Exception.h"
#include "system/Text/Utf.h"

namespace System::IO {
namespace {

// The length of the longest prefix of `bytes` that holds no incomplete UTF-8 sequence at its end.
size_t CompleteUtf8Prefix(const std::vector<uint8_t>& bytes) {
    // Looks back over at most four bytes for the lead byte of the last sequence. For E2 82 the
    // lead E2 needs three bytes but stands two from the end, so both are cut off; with AC added
    // the whole text counts. With no lead byte in reach everything goes to the decoder.
    const size_t n = bytes.size();
    for (size_t back = 1; back <= 4 && back <= n; ++back) {
        const uint8_t b = bytes[n - back];
        if ((b & 0xC0) == 0x80) continue;
        const size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return need > back ? n - back : n;
    }
    return n;
}

}  // namespace

StreamReader::StreamReader(Ref<Stream> stream) : StreamReader(std::move(stream), Text::Encoding::Default()) {}

StreamReader::StreamReader(Ref<Stream> stream, Text::Encoding& encoding, bool detectEncodingFromByteOrderMarks,
                           int32_t bufferSize)
    : m_stream(std::move(stream)), m_encoding(&encoding), m_detect(detectEncodingFromByteOrderMarks) {
    if (!m_stream) throw ArgumentNullException("Value cannot be null.\nParameter name: stream");
    if (!m_stream->CanRead()) throw ArgumentException("Stream was not readable.");
    if (bufferSize <= 0) throw ArgumentOutOfRangeException("Positive number required.\nParameter name: bufferSize");
    m_block.resize(static_cast<size_t>(bufferSize < 128 ? 128 : bufferSize));
    SelectKind();
}

StreamReader::~StreamReader() = default;

// Must run after a change of m_encoding, since Fill picks its splitting rule and its decoder by
// m_kind. Code page 0 is handled as UTF-8.
void StreamReader::SelectKind() {
    const int32_t page = m_encoding->CodePage();
    m_kind = page == 65001 || page == 0 ? Kind::Utf8
             : page == 1200             ? Kind::Utf16Le
             : page == 1201             ? Kind::Utf16Be
                                        : Kind::Other;
}

void StreamReader::CheckOpen() const {
    if (!m_stream) throw ObjectDisposedException("Cannot read from a closed TextReader.");
}

bool StreamReader::Fill() {
    CheckOpen();
    if (m_atEnd) return false;
    m_chars.erase(0, m_charPos);
    m_charPos = 0;
    for (;;) {
        int32_t got = m_stream->Read(std::span<uint8_t>(m_block.data(), m_block.size()));
        // The carried bytes come before the new block, so a split sequence is whole again.
        std::vector<uint8_t> bytes = std::move(m_carry);
        m_carry.clear();
        bytes.insert(bytes.end(), m_block.begin(), m_block.begin() + got);
        if (!m_detected) {
            // The mark needs the first three bytes.
            while (got > 0 && bytes.size() < 3) {
                got = m_stream->Read(std::span<uint8_t>(m_block.data(), m_block.size()));
                bytes.insert(bytes.end(), m_block.begin(), m_block.begin() + got);
            }
            m_detected = true;
            size_t skip = 0;
            // The UTF-16 marks count only with m_detect; the UTF-8 mark is also dropped without it
            // when the encoding is code page 65001.
            if (m_detect && bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
                m_encoding = &Text::Encoding::Unicode();
                skip = 2;
            } else if (m_detect && bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
                m_encoding = &Text::Encoding::BigEndianUnicode();
                skip = 2;
            } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF &&
                       (m_detect || m_encoding->CodePage() == 65001)) {
                m_encoding = &Text::Encoding::UTF8();
                skip = 3;
            }
            SelectKind();
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(skip));
        }
        // The value may come from the loop above: a stream of two bytes reaches its end there and
        // is decoded in this same pass.
        const bool end = got == 0;
        // At the end all bytes go to the decoder, even an incomplete sequence. Before it, five
        // UTF-16 bytes give four to decode and one to carry, and Other carries everything.
        size_t complete = bytes.size();
        if (!end) {
            if (m_kind == Kind::Utf8) complete = CompleteUtf8Prefix(bytes);
            if (m_kind == Kind::Utf16Le || m_kind == Kind::Utf16Be) complete = bytes.size() & ~size_t{1};
            if (m_kind == Kind::Other) complete = 0;
        }
        m_carry.assign(bytes.begin() + static_cast<std::ptrdiff_t>(complete), bytes.end());
        if (complete > 0) {
            const std::span<const uint8_t> part(bytes.data(), complete);
            if (m_kind == Kind::Utf8) {
                m_chars +=
                    Text::Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(part.data()), part.size()));
            } else {
                m_chars += m_encoding->GetChars(part);
            }
        }
        if (end) {
            m_atEnd = true;
            m_carry.clear();
            return m_charPos < m_chars.size();
        }
        // A block may yield no characters, for example only part of a sequence; reading on keeps
        // false as the sign of the end.
        if (m_charPos < m_chars.size()) return true;
    }
}

bool StreamReader::EndOfStream() {
    CheckOpen();
    return m_charPos >= m_chars.size() && !Fill();
}

void StreamReader::Close() {
    if (m_stream) m_stream->Close();
    m_stream = nullptr;
    m_chars.clear();
    m_charPos = 0;
}

// Clearing m_atEnd lets reading go on after the caller moves the stream. An encoding settled by an
// earlier read stays.
void StreamReader::DiscardBufferedData() {
    CheckOpen();
    m_chars.clear();
    m_charPos = 0;
    m_carry.clear();
    m_atEnd = false;
}

int32_t StreamReader::Peek() {
    CheckOpen();
    if (m_charPos >= m_chars.size() && !Fill()) return -1;
    return m_chars[m_charPos];
}

int32_t StreamReader::Read() {
    const int32_t unit = Peek();
    if (unit >= 0) ++m_charPos;
    return unit;
}

int32_t StreamReader::Read(std::nullptr_t, int32_t, int32_t) {
    throw ArgumentNullException("Buffer cannot be null.\nParameter name: buffer");
}

int32_t StreamReader::Read(char16_t* buffer, int32_t index, int32_t count) {
    if (buffer == nullptr) return Read(nullptr, index, count);
    if (index < 0 || count < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    // Fills as often as needed, so fewer than count units means the end was reached. The buffer's
    // size is unknown here; the caller must provide room for index + count units.
    int32_t done = 0;
    while (done < count) {
        if (m_charPos >= m_chars.size() && !Fill()) break;
        buffer[index + done++] = m_chars[m_charPos++];
    }
    return done;
}

std::optional<std::u16string> StreamReader::ReadLineUnits() {
    CheckOpen();
    if (m_charPos >= m_chars.size() && !Fill()) return std::nullopt;
    std::u16string line;
    for (;;) {
        const size_t start = m_charPos;
        while (m_charPos < m_chars.size() && m_chars[m_charPos] != u'\n' && m_chars[m_charPos] != u'\r') ++m_charPos;
        line.append(m_chars, start, m_charPos - start);
        if (m_charPos < m_chars.size()) {
            const char16_t end = m_chars[m_charPos++];
            // A '\r' may be the last unit held, so Fill fetches more to see whether a '\n' belongs
            // to it.
            if (end == u'\r' && (m_charPos < m_chars.size() || Fill()) && m_chars[m_charPos] == u'\n') ++m_charPos;
            return line;
        }
        if (!Fill()) return line;
    }
}

std::optional<std::string> StreamReader::ReadLine() {
    auto units = ReadLineUnits();
    if (!units) return std::nullopt;
    return Text::Utf::ToUtf8(*units);
}

std::string StreamReader::ReadToEnd() {
    CheckOpen();
    std::u16string rest;
    do {
        rest.append(m_chars, m_charPos, std::u16string::npos);
        m_charPos = m_chars.size();
    } while (Fill());
    // Converting once at the end joins a surrogate pair that was decoded in two blocks.
    return Text::Utf::ToUtf8(rest);
}

}  // namespace System::IO
