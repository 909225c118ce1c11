#pragma once
// System::IO::StreamWriter: characters into a byte stream. Characters are UTF-16 code units and
// strings UTF-8; both are held in the writer's buffer and encoded when it fills, on Flush and on
// Close (with AutoFlush, after every write). A surrogate pair is never split between two encodings.
// Unless told otherwise the writer encodes UTF-8 without a byte-order mark; an encoding with a
// preamble writes it first when the stream starts empty.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "system/IO/Stream.h"
#include "system/Ref.h"
#include "system/Text/Encoding.h"

namespace System::IO {

class StreamWriter : public System::Object {
    SYSTEM_TYPE(StreamWriter, System::Object, "System.IO.StreamWriter")
public:
    static constexpr int32_t DefaultBufferSize = 1024;

    // Throws ArgumentNullException for no stream, ArgumentException for one that cannot be written.
    explicit StreamWriter(Ref<Stream> stream);
    StreamWriter(Ref<Stream> stream, const Text::Encoding& encoding, int32_t bufferSize = DefaultBufferSize);
    ~StreamWriter() override;

    bool AutoFlush() const { return m_autoFlush; }
    // Turning it on writes what is buffered.
    void SetAutoFlush(bool value);
    // Null after Close.
    const Ref<Stream>& BaseStream() const { return m_stream; }
    Text::Encoding* Encoding() const { return const_cast<Text::Encoding*>(m_encoding); }

    void Flush();
    // `count` units of `chars` from `index`.
    void Write(const std::vector<char16_t>& chars, int32_t index, int32_t count);
    void Write(char16_t unit);
    void Write(const std::vector<char16_t>& chars);
    void Write(std::u16string_view units);
    void Write(std::string_view text);
    void WriteLine(std::string_view text);
    // Writes what is buffered, then closes the stream.
    void Close();

private:
    void CheckOpen() const;
    void Written();
    // Encodes the buffered units (all of them, or all but a trailing high surrogate).
    void Encode(bool all);

    Ref<Stream> m_stream;
    const Text::Encoding* m_encoding;
    size_t m_bufferSize;
    bool m_autoFlush = false;
    bool m_preambleDue;
    std::u16string m_pending;
};

}  // namespace System::IO
