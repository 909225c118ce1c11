#pragma once
// VornicEngine::GUIUtility: the system clipboard as plain text. This machine has no desktop
// clipboard: the text lives in the process, so what is copied can be pasted within the session.

#include <string>

namespace VornicEngine {

class GUIUtility {
public:
    static const std::string& systemCopyBuffer() { return s_copyBuffer; }
    static void SetsystemCopyBuffer(std::string value) { s_copyBuffer = std::move(value); }

private:
    static inline std::string s_copyBuffer;
};

}  // namespace VornicEngine
