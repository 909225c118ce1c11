#pragma once
// Writes material-layer map files as the map's producer does: 7-bit-length strings, bytes and floats.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class MapFileWriter {
public:
    MapFileWriter& String(const std::string& text) {
        uint32_t length = static_cast<uint32_t>(text.size());
        do {
            uint8_t byte = length & 0x7F;
            length >>= 7;
            if (length != 0) byte |= 0x80;
            m_bytes.push_back(byte);
        } while (length != 0);
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    MapFileWriter& Bytes(const std::vector<uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    MapFileWriter& Floats(const std::vector<float>& values) {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + values.size() * sizeof(float));
        if (!values.empty()) std::memcpy(m_bytes.data() + at, values.data(), values.size() * sizeof(float));
        return *this;
    }
    // The usual head: the file tag, the size and the layer names, then the end of the head.
    MapFileWriter& Head(int32_t width, int32_t length, const std::string& layers = "MaterialLayers=Grass,Stone") {
        return String("MaterialLayerFileHead")
            .String("MapWidth=" + std::to_string(width))
            .String("MapHeight=" + std::to_string(length))
            .String(layers)
            .String("FileHeadEnd");
    }
    const std::vector<uint8_t>& Data() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
