#pragma once
// Escapes a text for a double-quoted XML attribute value (ampersand, angle brackets, both quotes, and
// tab, line feed and carriage return, which a reader would otherwise turn into spaces), as the
// fingerprint and record files are written.

#include <string>

namespace Downloader {

inline std::string EscapeXmlAttribute(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace Downloader
