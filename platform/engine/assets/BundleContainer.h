#pragma once
// VornicEngine::BundleContainer: the byte layout of our asset-bundle container (see README.md,
// "Asset-bundle container"), shared by the reader (AssetBundle) and the writer (AssetBundleWriter).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace VornicEngine {

class BundleContainer {
public:
    static constexpr uint8_t kMagic[4] = {'V', 'B', 'N', 'D'};
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kHeaderSize = 24;
    static constexpr uint32_t kFlagStreamedScene = 1;

    enum class Kind : uint8_t {
        Text = 1,
        Texture = 2,
        Material = 3,
        AudioClip = 4,
        GameObject = 5,
        AudioMixer = 6,
    };

    struct Entry {
        Kind kind = Kind::Text;
        std::string name;
        std::vector<uint8_t> data;
    };

    uint32_t flags = 0;
    std::vector<Entry> entries;

    // The container's total size from its first 24 bytes; throws System::FormatException when they
    // are not a container header.
    static uint64_t TotalSize(std::span<const uint8_t> header);
    // Parses a whole container; throws System::FormatException (naming what is wrong) on any fault:
    // bad magic or version, an unknown kind, a length that runs past the end.
    static BundleContainer Parse(std::span<const uint8_t> bytes);
    std::vector<uint8_t> Serialize() const;

    // Payload helpers: a list of texts, each a 32-bit length and its bytes.
    static std::vector<uint8_t> PackTexts(const std::vector<std::string>& texts);
    static std::vector<std::string> UnpackTexts(std::span<const uint8_t> data);
    // Payload helpers: little-endian 32-bit numbers.
    static std::vector<uint8_t> PackNumbers(const std::vector<uint32_t>& numbers);
    static std::vector<uint32_t> UnpackNumbers(std::span<const uint8_t> data, size_t count);
};

}  // namespace VornicEngine
