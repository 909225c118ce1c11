#pragma once
// Shared helpers of the pattern-library tests: a captor that records what it sees, and a way to
// read an exception's message.

#include <functional>
#include <string>
#include <vector>

#include "system/Text/Utf.h"
#include "text/peg/CsPeg.h"
#include "text/peg/PatternException.h"

namespace PegTest {

inline std::string Utf8(const std::u16string& text) { return System::Text::Utf::ToUtf8(text); }

// Appends "<name>(" on open and "<name>:<text>)" on close to a shared log.
class RecordingCaptor final : public VadEvu::ICaptor {
public:
    RecordingCaptor(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    System::Ref<System::Object> PreProcess(VadEvu::ICaptorState&) override {
        m_log.push_back(m_name + "(");
        return nullptr;
    }
    void PostProcess(VadEvu::ICaptorState& state, const System::Ref<System::Object>&) override {
        m_log.push_back(m_name + ":" + Utf8(state.Capture().Value()) + ")");
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

inline System::Ref<VadEvu::ICaptor> Record(std::string name, std::vector<std::string>& log) {
    return System::Ref<VadEvu::ICaptor>(new RecordingCaptor(std::move(name), log));
}

// The message of the exception `action` raises, or "" when it raises none.
template <typename Exception>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// -1 when the pattern does not match, else its end position.
inline int EndOf(const VadEvu::CsPeg::Patt& pattern, const std::u16string& subject) {
    const auto result = pattern.Match(subject);
    return result ? result->EndPosition() : -1;
}

}  // namespace PegTest
