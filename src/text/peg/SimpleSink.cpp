/*
 * Stores the text that a part has just captured into one numbered slot of an array, which the
 * enclosing captor supplies as the environment.
 */
#include "text/peg/SimpleSink.h"

#include "text/peg/PatternException.h"

namespace VadEvu::SimpleSink {

System::Ref<System::Object> ArraySink::PreProcess(ICaptorState& state) {
    auto* array = System::As<SubstringArray>(state.Environment().Get());
    if (array == nullptr) throw PatternException("array sink needs a substring array as its environment");
    // With three items, indexes 0 to 2 pass and 3 throws.
    if (m_index < 0 || static_cast<std::size_t>(m_index) >= array->items.size()) {
        throw PatternException("array sink index outside its array");
    }
    array->items[static_cast<std::size_t>(m_index)] = state.Capture();
    return nullptr;
}

System::Ref<ICaptor> SetArray(int index) { return System::Ref<ICaptor>(new ArraySink(index)); }

}  // namespace VadEvu::SimpleSink
