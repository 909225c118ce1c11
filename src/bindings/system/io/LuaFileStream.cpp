// The binding of System.IO.FileStream.
#include "bindings/system/SystemBindings.h"

#include "bindings/system/io/LuaIOKinds.h"
#include "system/Exception.h"
#include "system/IO/FileStream.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using System::IO::FileAccess;
using System::IO::FileMode;
using System::IO::FileShare;
using System::IO::FileStream;

// The descriptor goes to the scripts as a boxed pointer-sized integer.
Ref<System::Object> GetHandle(FileStream& s) { return System::Box(s.Handle()); }

// The buffers follow the byte-buffer rule, which no library parameter type spells; the result is one
// the scripts only hand back to the End call, made in the binder's spent one when it can be.
HandedBack<System::IAsyncResult> BeginRead(FileStream& s, const ByteBuffer& buffer, int32_t offset, int32_t count,
                                           Ref<System::AsyncCallback> callback, Ref<System::Object> state,
                                           SpentResult<System::IAsyncResult> spare) {
    return {s.BeginRead(buffer.bytes, offset, count, std::move(callback), std::move(state), std::move(spare.value))};
}
HandedBack<System::IAsyncResult> BeginWrite(FileStream& s, const ByteBuffer& buffer, int32_t offset, int32_t count,
                                            Ref<System::AsyncCallback> callback, Ref<System::Object> state,
                                            SpentResult<System::IAsyncResult> spare) {
    return {s.BeginWrite(buffer.bytes, offset, count, std::move(callback), std::move(state), std::move(spare.value))};
}
void Write(FileStream& s, ByteBuffer buffer, int32_t offset, int32_t count) {
    if (!buffer.bytes) throw System::ArgumentNullException("Buffer cannot be null.\nParameter name: array");
    s.Write(*buffer.bytes, offset, count);
}
// The block read takes no buffer from the script (offset and count are arguments 2 and 3), so the
// library always refuses it.
int32_t Read(FileStream& s, CallerBuffer<std::vector<uint8_t>>, int32_t offset, int32_t count) {
    return s.Read(nullptr, offset, count);
}
void Close(FileStream& s) { s.Close(); }

constexpr LuaFunctionEntry kFileStreamFunctions[] = {
    {"get_CanRead", &Wrap<&FileStream::CanRead>},
    {"get_CanSeek", &Wrap<&FileStream::CanSeek>},
    {"get_CanWrite", &Wrap<&FileStream::CanWrite>},
    {"get_IsAsync", &Wrap<&FileStream::IsAsync>},
    {"get_Name", &Wrap<&FileStream::Name>},
    {"get_Length", &Wrap<&FileStream::Length>},
    {"get_Position", &Wrap<&FileStream::Position>},
    {"set_Position", &Wrap<&FileStream::SetPosition>},
    {"get_Handle", &WrapSelf<&GetHandle>},
    {"get_SafeFileHandle", &Wrap<&FileStream::GetSafeFileHandle>},
    {"BeginRead", &WrapSelf<&BeginRead>},
    {"BeginWrite", &WrapSelf<&BeginWrite>},
    {"EndRead", &Wrap<&FileStream::EndRead>},
    {"EndWrite", &Wrap<&FileStream::EndWrite>},
    {"Flush", &Wrap<&FileStream::Flush>},
    {"Close", &WrapSelf<&Close>},
    {"Lock", &Wrap<&FileStream::Lock>},
    {"Read", &WrapSelf<&Read>},
    {"ReadByte", &Wrap<&FileStream::ReadByte>},
    {"Seek", &Wrap<&FileStream::Seek>},
    {"SetLength", &Wrap<&FileStream::SetLength>},
    {"Unlock", &Wrap<&FileStream::Unlock>},
    {"Write", &WrapSelf<&Write>},
    {"WriteByte", &Wrap<&FileStream::WriteByte>},
    {"FileStream", &Construct<FileStream, ScriptPath, FileMode>},
    {"FileStream2", &Construct<FileStream, ScriptPath, FileMode, FileAccess>},
    {"FileStream3", &Construct<FileStream, ScriptPath, FileMode, FileAccess, FileShare>},
    {"FileStream4", &Construct<FileStream, ScriptPath, FileMode, FileAccess, FileShare, int32_t>},
    {"FileStream5", &Construct<FileStream, ScriptPath, FileMode, FileAccess, FileShare, int32_t, bool>},
};

}  // namespace

const LuaClassBinding& LuaFileStream::Binding() {
    static const LuaClassBinding s_binding{&FileStream::StaticType, "System.IO.FileStream", kFileStreamFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem::LuaIO
