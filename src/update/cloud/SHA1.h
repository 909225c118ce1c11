#pragma once
// Harnfeld::JubApi::Common::SHA1: the SHA-1 text of a whole file, streamed.

#include <string>

namespace Harnfeld::JubApi::Common {

class SHA1 {
public:
    // 40 lower-case hexadecimal characters; the empty text (after a warning in the engine log) when
    // the file cannot be read. Double quotes are removed from the path first.
    static std::string GetFileSHA1(const std::string& filePath);
};

}  // namespace Harnfeld::JubApi::Common
