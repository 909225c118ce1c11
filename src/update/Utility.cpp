/*
 * Appends a random query parameter to an address.
 */
#include "update/Utility.h"

#include <cstdint>
#include <random>

namespace PatcherSpace {

std::string Utility::AddRandomParamToUrl(const std::string& url) {
    std::random_device seed;
    std::mt19937 generator(seed());
    // The upper bound is inclusive, so the largest draw is 2^31 - 2.
    std::uniform_int_distribution<int32_t> draw(0, INT32_MAX - 1);
    const char* separator = url.find('?') == std::string::npos ? "?" : "&";
    return url + separator + "r=" + std::to_string(draw(generator));
}

}  // namespace PatcherSpace
