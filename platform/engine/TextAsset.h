#pragma once
// VornicEngine::TextAsset: a text (or raw bytes) asset of a bundle.
#include <string>

#include "engine/Object.h"

namespace VornicEngine {

class TextAsset : public Object {
    SYSTEM_TYPE(TextAsset, Object, "VornicEngine.TextAsset")
public:
    TextAsset(std::string name, std::string text) : Object(std::move(name)), m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }
    const std::string& bytes() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace VornicEngine
