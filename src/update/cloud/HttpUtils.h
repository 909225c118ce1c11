#pragma once
// Harnfeld::JubApi::Util::HttpUtils: remote paths of the cloud storage bucket (the folder form and the
// encoded form that goes into URLs and file ids), and the engine's URL escaping they rely on.

#include <string>

namespace Harnfeld::JubApi::Util {

class HttpUtils {
public:
    // The characters no path segment may contain: / ? * : | \ < > and the double quote.
    static const std::string reserveChar;

    // "/a/b/" for "a/b"; the empty text for an empty or illegal path (an empty segment, a reserved
    // character in a segment).
    static std::string StandardizationRemotePath(const std::string& remotePath);
    // "/" for "/" and the empty path; else each non-empty piece escaped, "+" made "%20", joined by "/",
    // with "/" in front and "/" at the end when the path ended with one.
    static std::string EncodeRemotePath(const std::string& remotePath);
    // The engine's URL escaping over UTF-8 bytes: a blank is "+"; bytes below 0x20 or above 0x7E and
    // & ; : < > = ? / \ ! # % + $ , { } | ^ [ ] @ " ' ` are "%" and two lower-case hex digits.
    static std::string EscapeURL(const std::string& text);
};

}  // namespace Harnfeld::JubApi::Util
