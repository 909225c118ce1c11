// Any bytes: the UTF-8 conversions stay in bounds and keep their promises to each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "system/Text/Encoding.h"
#include "system/Text/Utf.h"

using System::Text::Utf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string units = Utf::ToUtf16(bytes);
    const std::string back = Utf::ToUtf8(units);
    if (Utf::Utf16Length(bytes) != units.size()) std::abort();
    if (Utf::Sanitize(bytes) != back) std::abort();
    if (!Utf::IsWellFormed(back)) std::abort();
    if (Utf::IsWellFormed(bytes) && back != bytes) std::abort();
    // The same bytes read as UTF-16 code units: unpaired surrogates must come out well-formed.
    std::u16string raw(size / 2, u'\0');
    std::memcpy(raw.data(), data, raw.size() * 2);
    if (!Utf::IsWellFormed(Utf::ToUtf8(raw))) std::abort();
    // Code page 936 through iconv: decoding any bytes gives well-formed text.
    const std::string gbk = System::Text::Encoding::GetEncoding(936).GetString(data, size);
    if (!Utf::IsWellFormed(gbk)) std::abort();
    return 0;
}
