#pragma once
// AssetUtility::BundleFileInfo: how the bundle loader made a bundle: the engine bundle's byte length
// (0 when the file was not read or a step-wise creation failed) and whether the engine read it from
// a file (a pack at an offset, or a cached separate file) rather than from a byte array.
#include <cstdint>

namespace AssetUtility {

struct BundleFileInfo {
    int32_t fileLength = 0;
    bool createFromFile = false;
    bool operator==(const BundleFileInfo&) const = default;
};

}  // namespace AssetUtility
