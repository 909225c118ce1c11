#include "system/Text/IconvEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "system/Exception.h"
#include "system/Text/Utf.h"

namespace System::Text {
namespace {

// iconv's name for the UTF-16 side of every conversion.
constexpr const char* kWide = "UTF-16LE";

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (IsOpen()) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // Throws NotSupportedException when iconv could not open the conversion.
    void Require(const std::string& to, const std::string& from) const {
        if (!IsOpen()) throw NotSupportedException("iconv cannot convert from " + from + " to " + to);
    }

    // Converts all of `in`. Where the input holds a sequence the conversion cannot take, appends
    // `replacement` (already in the target form) and skips `skip(at, left)` input bytes.
    std::string Run(const char* in, std::size_t inLeft, std::string_view replacement,
                    const std::function<std::size_t(const char*, std::size_t)>& skip) {
        std::string out(inLeft * 2 + 16, '\0');
        std::size_t used = 0;
        char* inp = const_cast<char*>(in);
        const auto step = [&](char** source, std::size_t* sourceLeft) {
            char* outp = out.data() + used;
            std::size_t outLeft = out.size() - used;
            const std::size_t result = iconv(m_cd, source, sourceLeft, &outp, &outLeft);
            used = static_cast<std::size_t>(outp - out.data());
            return result == static_cast<std::size_t>(-1) ? errno : 0;
        };
        while (inLeft > 0) {
            const int error = step(&inp, &inLeft);
            if (error == 0) continue;
            if (error == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ (invalid or unmappable) or EINVAL (cut off at the end): replace and go on.
            if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
            std::memcpy(out.data() + used, replacement.data(), replacement.size());
            used += replacement.size();
            const std::size_t skipped = std::min(inLeft, skip(inp, inLeft));
            inp += skipped;
            inLeft -= skipped;
        }
        // Return a stateful target to its initial shift state.
        while (step(nullptr, nullptr) == E2BIG) out.resize(out.size() * 2);
        out.resize(used);
        return out;
    }

private:
    iconv_t m_cd;
};

}  // namespace

IconvEncoding::IconvEncoding(int32_t codePage, std::string webName, std::string iconvName)
    : Encoding(codePage, std::move(webName)), m_iconvName(std::move(iconvName)) {}

bool IconvEncoding::IsAvailable(const std::string& iconvName) {
    return Converter(kWide, iconvName).IsOpen() && Converter(iconvName, kWide).IsOpen();
}

std::vector<uint8_t> IconvEncoding::GetBytes(std::u16string_view chars) const {
    std::u16string units(chars);
    Utf::ReplaceUnpairedSurrogates(units);
    std::string wide(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        wide[2 * i] = static_cast<char>(units[i] & 0xFF);
        wide[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    Converter converter(m_iconvName, kWide);
    converter.Require(m_iconvName, kWide);
    // A character the code page lacks becomes '?'; a surrogate pair counts as one character.
    const std::string bytes = converter.Run(wide.data(), wide.size(), "?", [](const char* at, std::size_t left) {
        const auto high = static_cast<char16_t>(static_cast<unsigned char>(at[0]) |
                                                (left > 1 ? static_cast<unsigned char>(at[1]) << 8 : 0));
        return Utf::IsHighSurrogate(high) && left >= 4 ? std::size_t{4} : std::size_t{2};
    });
    return {bytes.begin(), bytes.end()};
}

std::u16string IconvEncoding::GetChars(std::span<const uint8_t> bytes) const {
    Converter converter(kWide, m_iconvName);
    converter.Require(kWide, m_iconvName);
    const std::string wide = converter.Run(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "\xFD\xFF",
                                           [](const char*, std::size_t) { return std::size_t{1}; });
    std::u16string units(wide.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(wide[2 * i]) |
                                         static_cast<unsigned char>(wide[2 * i + 1]) << 8);
    }
    return units;
}

}  // namespace System::Text
