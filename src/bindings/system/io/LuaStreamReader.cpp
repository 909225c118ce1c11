// The binding of System.IO.StreamReader.
#include "bindings/system/SystemBindings.h"

#include "system/IO/StreamReader.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using System::IO::StreamReader;

// The block read takes no buffer from the script (index and count are arguments 2 and 3), so the
// library always refuses it.
int32_t ReadBlock(StreamReader& r, CallerBuffer<std::vector<char16_t>>, int32_t index, int32_t count) {
    return r.Read(nullptr, index, count);
}

constexpr LuaFunctionEntry kStreamReaderFunctions[] = {
    {"get_BaseStream", &Wrap<&StreamReader::BaseStream>},
    {"get_CurrentEncoding", &Wrap<&StreamReader::CurrentEncoding>},
    {"get_EndOfStream", &Wrap<&StreamReader::EndOfStream>},
    {"Close", &Wrap<&StreamReader::Close>},
    {"DiscardBufferedData", &Wrap<&StreamReader::DiscardBufferedData>},
    {"Peek", &Wrap<&StreamReader::Peek>},
    {"Read", &Wrap<Pick<int32_t()>(&StreamReader::Read)>},
    {"Read_2", &WrapSelf<&ReadBlock>},
    {"ReadLine", &Wrap<&StreamReader::ReadLine>},
    {"ReadToEnd", &Wrap<&StreamReader::ReadToEnd>},
    {"StreamReader", &Construct<StreamReader, Ref<System::IO::Stream>>},
};

}  // namespace

const LuaClassBinding& LuaStreamReader::Binding() {
    static const LuaClassBinding s_binding{&StreamReader::StaticType, "System.IO.StreamReader", kStreamReaderFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaIO
