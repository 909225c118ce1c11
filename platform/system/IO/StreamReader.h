#pragma once
// System::IO::StreamReader: characters from a byte stream. The text is handled as UTF-16 code units
// (a character's code is one unit, as the scripts see it); lines and the rest of the stream come back
// as UTF-8. Unless told otherwise the reader decodes UTF-8 and lets a byte-order mark at the start of
// the stream (EF BB BF, FF FE, FE FF) select UTF-8, UTF-16 little-endian or big-endian; the mark is
// not part of the text. UTF-8 and UTF-16 are decoded block by block, with a sequence split across two
// blocks carried over; other encodings are decoded whole at the first read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "system/IO/Stream.h"
#include "system/Ref.h"
#include "system/Text/Encoding.h"

namespace System::IO {

class StreamReader : public System::Object {
    SYSTEM_TYPE(StreamReader, System::Object, "System.IO.StreamReader")
public:
    static constexpr int32_t DefaultBufferSize = 1024;

    // Throws ArgumentNullException for no stream, ArgumentException for one that cannot be read.
    explicit StreamReader(Ref<Stream> stream);
    StreamReader(Ref<Stream> stream, Text::Encoding& encoding, bool detectEncodingFromByteOrderMarks = true,
                 int32_t bufferSize = DefaultBufferSize);
    ~StreamReader() override;

    // Null after Close.
    const Ref<Stream>& BaseStream() const { return m_stream; }
    Text::Encoding* CurrentEncoding() const { return m_encoding; }
    bool EndOfStream();
    void Close();
    // Drops the decoded characters held; the stream's position is left where the reader took it.
    void DiscardBufferedData();
    // The next code unit without consuming it, or -1 at the end.
    int32_t Peek();
    // The next code unit, or -1 at the end.
    int32_t Read();
    // A buffer the caller does not give: always ArgumentNullException.
    int32_t Read(std::nullptr_t, int32_t index, int32_t count);
    int32_t Read(char16_t* buffer, int32_t index, int32_t count);
    // The next line without its end ("\n", "\r" or "\r\n"); none at the end of the stream.
    std::optional<std::string> ReadLine();
    std::optional<std::u16string> ReadLineUnits();
    // The rest of the stream; empty at the end.
    std::string ReadToEnd();

private:
    enum class Kind { Utf8, Utf16Le, Utf16Be, Other };
    void CheckOpen() const;
    // Decodes more characters; false at the end of the stream.
    bool Fill();
    void SelectKind();

    Ref<Stream> m_stream;
    Text::Encoding* m_encoding;
    Kind m_kind = Kind::Utf8;
    bool m_detect;
    bool m_detected = false;
    bool m_atEnd = false;
    std::vector<uint8_t> m_block;
    std::vector<uint8_t> m_carry;  // bytes of a sequence not yet complete
    std::u16string m_chars;
    size_t m_charPos = 0;
};

}  // namespace System::IO
