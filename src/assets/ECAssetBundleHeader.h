#pragma once
// ECAssetBundleHeader: the application's header at the start of every asset-bundle file, before the
// engine's bundle. Little-endian: int32 version (1), int32 specialType, int32 option, int32 count N,
// then N entries of name and path, each a string with a 7-bit variable-length byte count (low seven
// bits first, at most five bytes) and that many UTF-8 bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "system/IO/Stream.h"

class ECAssetBundleHeader {
public:
    enum class BundleSpecialType : int32_t {
        None = 0,
        Material = 1,
        Texture = 2,
        CustomAssetHolder = 3,
    };

    // Flags.
    enum class BundleOption : int32_t {
        None = 0,
        ManuallyResolve = 1,
        DonotReleaseRes = 2,
        SepFile = 4,
        DonotReleaseBundle = 8,
        ReleaseBundleAfterAssetReleased = 16,
    };

    struct DepInfo {
        std::string name;
        std::string path;
        bool operator==(const DepInfo&) const = default;
    };

    static constexpr int32_t cur_ver = 1;
    static constexpr const char* CusAssetConstName = "#CUSASSET$";
    // Counts above this (compared as unsigned 32-bit numbers) are refused.
    static constexpr uint32_t MaxDepCount = 90000000;

    BundleSpecialType specialType = BundleSpecialType::None;
    BundleOption option = BundleOption::None;
    std::vector<DepInfo> deps;

    bool HasOption(BundleOption flag) const { return (static_cast<int32_t>(option) & static_cast<int32_t>(flag)) != 0; }

    // Reads the header from the stream's position and leaves the stream at the first byte of the
    // engine bundle. Dependency paths are unified as they are read (AssetUtility::ResourcePath). An invalid count logs "load: count invalid! <count>" and returns false (type and
    // option keep what was read, deps stay empty). A stream that ends inside the header throws
    // System::IO::EndOfStreamException; a malformed string length throws System::FormatException.
    bool Load(System::IO::Stream& stream);
    // Writes version 1, the type, the option, the count and every entry.
    void Save(System::IO::Stream& stream) const;
};
