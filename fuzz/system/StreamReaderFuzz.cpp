// Any bytes through StreamReader's text decoding: the first byte picks the encoding (UTF-8, UTF-16 in
// either order, code page 936), whether byte-order marks are detected and the buffer size; the rest is
// the stream. Read one unit at a time, in blocks, by lines and to the end, the same bytes give the same
// text, and lines are the text split at its line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "system/IO/MemoryStream.h"
#include "system/IO/StreamReader.h"
#include "system/Text/Encoding.h"
#include "system/Text/Utf.h"

using System::IO::MemoryStream;
using System::IO::StreamReader;

namespace {

System::Text::Encoding& Pick(uint8_t choice) {
    switch (choice & 3) {
        case 0:
            return System::Text::Encoding::UTF8();
        case 1:
            return System::Text::Encoding::Unicode();
        case 2:
            return System::Text::Encoding::BigEndianUnicode();
        default:
            return System::Text::Encoding::GetEncoding(936);
    }
}

Ref<StreamReader> Reader(const std::vector<uint8_t>& bytes, uint8_t choice) {
    const int32_t bufferSize = 1 + (choice >> 3) * 7;
    return MakeRef<StreamReader>(MakeRef<MemoryStream>(bytes), Pick(choice), (choice & 4) != 0, bufferSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t choice = data[0];
    const std::vector<uint8_t> bytes(data + 1, data + size);

    std::u16string byUnit;
    {
        const Ref<StreamReader> reader = Reader(bytes, choice);
        for (int32_t peeked = reader->Peek(), unit; (unit = reader->Read()) >= 0; peeked = reader->Peek()) {
            if (peeked != unit) std::abort();
            byUnit += static_cast<char16_t>(unit);
        }
        if (!reader->EndOfStream() || reader->Peek() != -1) std::abort();
    }
    std::u16string byBlock;
    {
        const Ref<StreamReader> reader = Reader(bytes, choice);
        char16_t block[13];
        for (int32_t n; (n = reader->Read(block, 0, 13)) > 0;) byBlock.append(block, static_cast<size_t>(n));
    }
    if (byBlock != byUnit) std::abort();
    std::u16string byLine;
    {
        const Ref<StreamReader> reader = Reader(bytes, choice);
        while (const auto line = reader->ReadLineUnits()) {
            if (line->find(u'\n') != std::u16string::npos || line->find(u'\r') != std::u16string::npos) std::abort();
            byLine += *line;
        }
    }
    std::u16string withoutEnds;
    for (char16_t unit : byUnit)
        if (unit != u'\n' && unit != u'\r') withoutEnds += unit;
    if (byLine != withoutEnds) std::abort();
    const std::string whole = Reader(bytes, choice)->ReadToEnd();
    if (!System::Text::Utf::IsWellFormed(whole)) std::abort();
    return 0;
}
