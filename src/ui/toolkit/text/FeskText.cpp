#include "ui/toolkit/text/FeskText.h"

#include "ui/toolkit/core/FeskMath.h"

std::string FeskText::EncodeColor24(const VornicEngine::Color& c) {
    return FeskMath::DecimalToHex24(static_cast<int32_t>(static_cast<uint32_t>(FeskMath::ColorToInt(c)) >> 8));
}

bool FeskText::GetChar(std::string_view text, int32_t& index, char& ch) {
    if (!encoding || index < 0 || static_cast<size_t>(index) + 1 >= text.size()) return false;
    if (text[static_cast<size_t>(index)] != '\\') return false;
    const char next = text[static_cast<size_t>(index) + 1];
    ch = next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    ++index;
    return true;
}
