/*
 * Turns the markup's colour text into four bytes. Parse decides by the first character: "#" leads
 * to the hex forms, chosen by length alone, and other text to an exact search of the name table.
 */
#include "ui/toolkit/richtext/HtColor.h"

#include "system/Format.h"

namespace Kestrane {

namespace {

// A digit's value without validation: below 'A' code - 48, below 'a' code - 55, else code - 87.
int32_t DigitValue(char16_t ch) {
    const int32_t code = ch;
    if (code < 'A') return code - 48;
    if (code < 'a') return code - 55;
    return code - 87;
}

uint8_t Byte(char16_t high, char16_t low) {
    // Converting to unsigned before the mask makes out-of-range digits wrap instead of failing:
    // 'G' counts 71 - 55 = 16, so "GG" is 16 * 16 + 16 = 272, stored as 16.
    return static_cast<uint8_t>(static_cast<uint32_t>(DigitValue(high) * 16 + DigitValue(low)) & 0xFF);
}

struct Named {
    std::u16string_view name;
    HtColor color;
};

constexpr Named kNames[] = {
    {u"transparent", HtColor::transparent()},
    {u"maroon", HtColor::maroon()},
    {u"red", HtColor::red()},
    {u"orange", HtColor::orange()},
    {u"yellow", HtColor::yellow()},
    {u"olive", HtColor::olive()},
    {u"purple", HtColor::purple()},
    {u"fuchsia", HtColor::fuchsia()},
    {u"white", HtColor::white()},
    {u"lime", HtColor::lime()},
    {u"green", HtColor::green()},
    {u"navy", HtColor::navy()},
    {u"blue", HtColor::blue()},
    {u"aqua", HtColor::aqua()},
    {u"teal", HtColor::teal()},
    {u"black", HtColor::black()},
    {u"silver", HtColor::silver()},
    {u"gray", HtColor::gray()},
};

}  // namespace

std::string HtColor::ToString() const {
    return System::Format::String("(R:{0} G:{1} B:{2} A:{3})", static_cast<int32_t>(R), static_cast<int32_t>(G),
                                  static_cast<int32_t>(B), static_cast<int32_t>(A));
}

bool HtColor::FromName(std::u16string_view name, HtColor& out) {
    // A linear search; out is written only on a match, so the caller's value survives a miss.
    for (const Named& n : kNames) {
        if (n.name == name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

HtColor HtColor::Parse(std::u16string_view text) { return Parse(text, error()); }

HtColor HtColor::Parse(std::u16string_view text, HtColor onError) {
    if (text.empty()) return onError;
    // Text starting with "#" is never looked up as a name; a length other than 4, 7 or 9 gives
    // onError.
    if (text[0] == u'#') {
        switch (text.size()) {
            case 9:
                return {Byte(text[1], text[2]), Byte(text[3], text[4]), Byte(text[5], text[6]), Byte(text[7], text[8])};
            case 7:
                return {Byte(text[1], text[2]), Byte(text[3], text[4]), Byte(text[5], text[6]), 255};
            case 4:
                // Each digit is doubled: "#F80" reads as FF, 88, 00, that is 255, 136, 0, and is
                // opaque.
                return {Byte(text[1], text[1]), Byte(text[2], text[2]), Byte(text[3], text[3]), 255};
            default:
                return onError;
        }
    }
    HtColor named;
    return FromName(text, named) ? named : onError;
}

}  // namespace Kestrane
