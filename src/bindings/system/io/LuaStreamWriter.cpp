// The binding of System.IO.StreamWriter.
#include "bindings/system/SystemBindings.h"

#include "bindings/system/io/LuaIOKinds.h"
#include "system/IO/StreamWriter.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using System::IO::StreamWriter;

// Keeps length and order, so a script's index and count mean the same in the result. A CharUnit
// read from nil stays in its place as a zero unit: 0x41, 0, 0x42 gives three units, not two.
std::vector<char16_t> Units(const std::vector<CharUnit>& chars) {
    std::vector<char16_t> units;
    units.reserve(chars.size());
    for (const CharUnit& c : chars) units.push_back(c.value);
    return units;
}

// Characters arrive as boxed character values, which the library's char16_t does not read.
void WritePart(StreamWriter& w, const std::vector<CharUnit>& chars, int32_t index, int32_t count) {
    // The whole array is converted before the library takes its part: with five characters, index
    // 1 and count 3 select units 1 to 3. The range is passed on unchecked by this helper.
    w.Write(Units(chars), index, count);
}
void WriteChar(StreamWriter& w, CharUnit c) { w.Write(c.value); }
void WriteChars(StreamWriter& w, const std::vector<CharUnit>& chars) { w.Write(Units(chars)); }
// The explicit string_view selects the text overload of Write and carries the length, so zero
// bytes inside the string do not end it.
void WriteString(StreamWriter& w, const std::string& text) { w.Write(std::string_view(text)); }

// The four Write names stand for part of an array, one character, a whole array and a string, in
// that order.
constexpr LuaFunctionEntry kStreamWriterFunctions[] = {
    {"get_AutoFlush", &Wrap<&StreamWriter::AutoFlush>},
    {"set_AutoFlush", &Wrap<&StreamWriter::SetAutoFlush>},
    {"get_BaseStream", &Wrap<&StreamWriter::BaseStream>},
    {"get_Encoding", &Wrap<&StreamWriter::Encoding>},
    {"Flush", &Wrap<&StreamWriter::Flush>},
    {"Write", &WrapSelf<&WritePart>},
    {"Write_2", &WrapSelf<&WriteChar>},
    {"Write_3", &WrapSelf<&WriteChars>},
    {"Write_4", &WrapSelf<&WriteString>},
    {"Close", &Wrap<&StreamWriter::Close>},
    {"StreamWriter", &Construct<StreamWriter, Ref<System::IO::Stream>>},
};

}  // namespace

const LuaClassBinding& LuaStreamWriter::Binding() {
    static const LuaClassBinding s_binding{&StreamWriter::StaticType, "System.IO.StreamWriter", kStreamWriterFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaIO
