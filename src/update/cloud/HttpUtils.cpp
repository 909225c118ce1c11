/*
 * Checks and encodes remote paths for the storage requests. StandardizationRemotePath yields a
 * checked folder path, which EncodeRemotePath then escapes piece by piece through EscapeURL, so
 * that the slashes between pieces survive.
 */
#include "update/cloud/HttpUtils.h"

#include <cstring>
#include <vector>

namespace Harnfeld::JubApi::Util {

const std::string HttpUtils::reserveChar = "/?*:|\\<>\"";

std::string HttpUtils::StandardizationRemotePath(const std::string& remotePath) {
    if (remotePath.empty()) return {};
    std::string path = remotePath;
    if (path.front() != '/') path.insert(path.begin(), '/');
    if (path.back() != '/') path.push_back('/');
    // The added slash in front and at the end bounds each segment, so find always meets a slash.
    // "a//b" fails on its empty segment, while "/" skips the loop and comes back unchanged.
    std::size_t begin = 1;
    while (begin < path.size()) {
        const std::size_t end = path.find('/', begin);
        const std::string segment = path.substr(begin, end - begin);
        if (segment.empty()) return {};
        if (segment.find_first_of(reserveChar) != std::string::npos) return {};
        begin = end + 1;
    }
    return path;
}

std::string HttpUtils::EncodeRemotePath(const std::string& remotePath) {
    if (remotePath == "/") return "/";
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    while (begin <= remotePath.size()) {
        std::size_t end = remotePath.find('/', begin);
        if (end == std::string::npos) end = remotePath.size();
        if (end > begin) {
            std::string escaped = EscapeURL(remotePath.substr(begin, end - begin));
            std::string piece;
            // A literal plus is already "%2b" here, so a remaining "+" can only be a blank: "a
            // b+c" becomes "a%20b%2bc".
            for (char c : escaped) piece += c == '+' ? std::string("%20") : std::string(1, c);
            pieces.push_back(piece);
        }
        begin = end + 1;
    }
    std::string result = "/";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) result += '/';
        result += pieces[i];
    }
    if (!remotePath.empty() && remotePath.back() == '/') result += '/';
    return result;
}

std::string HttpUtils::EscapeURL(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    static const char* escaped = "&;:<>=?/\\!#%+$,{}|^[]@\"'`";
    std::string out;
    out.reserve(text.size());
    // Bytes are read unsigned, since a negative value would index outside the hex digits: 0xC3
    // gives "%c3".
    for (unsigned char c : text) {
        if (c == ' ') {
            out += '+';
        } else if (c < 0x20 || c > 0x7E || std::strchr(escaped, c) != nullptr) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace Harnfeld::JubApi::Util
