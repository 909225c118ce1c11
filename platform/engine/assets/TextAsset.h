#pragma once
// VornicEngine::TextAsset: a text (or raw bytes) asset of a bundle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace VornicEngine {

class TextAsset : public Object {
    SYSTEM_TYPE(TextAsset, Object, "VornicEngine.TextAsset")
public:
    TextAsset(std::string name, std::string text) : Object(std::move(name)), m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }
    const std::string& bytes() const { return m_text; }
    // The same bytes as one shared array, made on first use and kept; null for an empty asset.
    std::shared_ptr<std::vector<uint8_t>> byteArray() const {
        if (m_text.empty()) return nullptr;
        if (!m_array) m_array = std::make_shared<std::vector<uint8_t>>(m_text.begin(), m_text.end());
        return m_array;
    }

private:
    std::string m_text;
    mutable std::shared_ptr<std::vector<uint8_t>> m_array;
};

}  // namespace VornicEngine
