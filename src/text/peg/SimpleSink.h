#pragma once
// VadEvu::SimpleSink: lets a custom captor collect the texts of its parts. The captor's pre-process
// returns a SubstringArray as the environment of its parts, and each part carries SetArray(i), which
// stores its capture at index i.

#include <vector>

#include "text/peg/Captor.h"

namespace VadEvu::SimpleSink {

class SubstringArray final : public System::Object {
    SYSTEM_TYPE(SubstringArray, System::Object, "VadEvu.SimpleSink+SubstringArray")
public:
    explicit SubstringArray(std::size_t size) : items(size) {}
    std::vector<Substring> items;
};

class ArraySink final : public ICaptor {
public:
    explicit ArraySink(int index) : m_index(index) {}
    // Raises PatternException when the environment is not a SubstringArray or the index is outside it.
    System::Ref<System::Object> PreProcess(ICaptorState& state) override;
    void PostProcess(ICaptorState&, const System::Ref<System::Object>&) override {}

private:
    int m_index;
};

System::Ref<ICaptor> SetArray(int index);

}  // namespace VadEvu::SimpleSink
