#pragma once
// PatcherSpace::Utility: request addresses made unique, so that no cache between the client and
// the server answers with an old copy.

#include <string>

namespace PatcherSpace {

class Utility {
public:
    // `url` with "r=<random number below 2^31 - 1>" appended after "?" (no "?" anywhere in `url`)
    // or "&".
    static std::string AddRandomParamToUrl(const std::string& url);
};

}  // namespace PatcherSpace
