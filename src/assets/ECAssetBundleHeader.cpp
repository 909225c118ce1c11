#include "assets/ECAssetBundleHeader.h"

#include <algorithm>

#include "assets/ResourcePath.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace {

// Strings are read in pieces of this size, so a length that runs past the data fails at the end of
// the stream instead of asking for its whole size first.
constexpr size_t kChunk = 64 * 1024;

void ReadExactly(System::IO::Stream& stream, uint8_t* out, size_t count) {
    while (count > 0) {
        const int32_t got = stream.Read(std::span<uint8_t>(out, count));
        if (got <= 0) throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
        out += got;
        count -= static_cast<size_t>(got);
    }
}

int32_t ReadInt32(System::IO::Stream& stream) {
    uint8_t b[4];
    ReadExactly(stream, b, sizeof(b));
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

uint32_t Read7BitLength(System::IO::Stream& stream) {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t byte = 0;
        ReadExactly(stream, &byte, 1);
        value |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            // The fifth byte may carry only the top four bits of a 32-bit value.
            if (shift == 28 && byte > 0x0F) break;
            return value;
        }
    }
    throw System::FormatException("Too many bytes in what should have been a 7-bit encoded Int32.");
}

std::string ReadString(System::IO::Stream& stream) {
    const uint32_t length = Read7BitLength(stream);
    if (length > 0x7FFFFFFF) {
        throw System::IO::IOException("Invalid string length " + std::to_string(static_cast<int32_t>(length)) + ".");
    }
    std::string text;
    text.reserve(std::min<size_t>(length, kChunk));
    size_t left = length;
    while (left > 0) {
        const size_t piece = std::min(left, kChunk);
        const size_t at = text.size();
        text.resize(at + piece);
        ReadExactly(stream, reinterpret_cast<uint8_t*>(text.data() + at), piece);
        left -= piece;
    }
    return text;
}

void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void AppendString(std::vector<uint8_t>& out, const std::string& text) {
    if (text.size() > 0x7FFFFFFF) throw System::ArgumentOutOfRangeException("string longer than 2^31-1 bytes");
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

bool ECAssetBundleHeader::Load(System::IO::Stream& stream) {
    deps.clear();
    (void)ReadInt32(stream);  // the version: read and not checked
    specialType = static_cast<BundleSpecialType>(ReadInt32(stream));
    option = static_cast<BundleOption>(ReadInt32(stream));
    const int32_t count = ReadInt32(stream);
    if (static_cast<uint32_t>(count) > MaxDepCount) {
        VornicEngine::Debug::LogError("load: count invalid! " + std::to_string(count));
        return false;
    }
    std::vector<DepInfo> read;
    // Grown as entries arrive: a count that the data does not back never reserves its whole size.
    read.reserve(std::min<size_t>(static_cast<size_t>(count), 1024));
    for (int32_t i = 0; i < count; ++i) {
        DepInfo dep;
        dep.name = ReadString(stream);
        // The asset manager looks dependency records up by this path: a path written in another
        // form would never find the record its load counted on.
        dep.path = AssetUtility::ResourcePath::Unify(ReadString(stream));
        read.push_back(std::move(dep));
    }
    deps = std::move(read);
    return true;
}

void ECAssetBundleHeader::Save(System::IO::Stream& stream) const {
    if (deps.size() > MaxDepCount)
        throw System::ArgumentOutOfRangeException("too many dependencies for a bundle header");
    std::vector<uint8_t> out;
    AppendInt32(out, cur_ver);
    AppendInt32(out, static_cast<int32_t>(specialType));
    AppendInt32(out, static_cast<int32_t>(option));
    AppendInt32(out, static_cast<int32_t>(deps.size()));
    for (const DepInfo& dep : deps) {
        AppendString(out, dep.name);
        AppendString(out, dep.path);
    }
    stream.Write(std::span<const uint8_t>(out));
}
