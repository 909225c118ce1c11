// The binding of SpeechChat.
#include "bindings/ui/UIBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "bindings/net/LuaObjectLookup.h"
#include "bridge/ScriptFileRoots.h"
#include "net/ByteArray.h"
#include "voice/SpeechChat.h"

namespace LuaGenerated {
namespace {

using Bytes = std::vector<uint8_t>;

// A data argument: a byte array object gives its bytes, a string or number its bytes as a byte
// string, anything else no data; the binder knows neither form.
std::optional<Bytes> ReadData(lua_State* L, int32_t index) {
    if (LuaDLL::lua_isuserdata(L, index)) {
        Ref<System::Object> obj = LuaInterface::Funcs::GetObj(L, index);
        auto* array = System::As<ByteArray>(obj.Get());
        // Userdata that does not yield a ByteArray fails here instead of passing as missing data.
        if (array == nullptr) detail::ThrowInvalidCast();
        if (!array->bytes) return std::nullopt;
        // The bytes are copied out, so the result stays valid after the Ref to the array object is
        // gone.
        return *array->bytes;
    }
    if (LuaDLL::lua_type(L, index) == LuaInterface::LuaTypes::LUA_TSTRING ||
        LuaDLL::lua_type(L, index) == LuaInterface::LuaTypes::LUA_TNUMBER) {
        // A number takes its decimal text, not its binary form: 12 gives the two bytes of "1" and
        // "2".
        const std::optional<std::string> text = LuaDLL::lua_tostring(L, index);
        if (text) return Bytes(text->begin(), text->end());
    }
    // Nil, booleans and tables end here. The caller decides what that means: PlayAudio passes a
    // null pointer on, WriteFile throws.
    return std::nullopt;
}

// Bytes cross as a new byte array object; none as nil.
void PushData(lua_State* L, std::optional<Bytes> data) {
    // Only a missing value becomes nil. A present but empty vector still crosses as a byte array,
    // so scripts can tell the two apart.
    if (!data) {
        LuaDLL::lua_pushnil(L);
        return;
    }
    // The local Ref keeps the new array alive until the push below has finished.
    const Ref<ByteArray> array = MakeRef<ByteArray>(std::move(*data));
    LuaInterface::LuaStatic::AddHeldGameObject2Lua(L, array.Get());
}

// A path from a script stays inside the data roots.
std::string Confined(const std::string& path) { return LuaInterface::ScriptFileRoots::Resolve(path); }

int StopRecording(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, SpeechChat::StaticType());
    const std::string device = LuaArg<std::string>::Read(L, 2);
    const float delta = static_cast<float>(LuaDLL::lua_tonumber(L, 3));
    PushData(L, static_cast<SpeechChat*>(self.Get())->StopRecording(device, delta));
    return 1;
}

// The samples come back whole, a new table, after the gain has been applied to the first `size`.
int RaiseAudio(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, SpeechChat::StaticType());
    std::vector<float> samples = LuaArg<std::vector<float>>::Read(L, 2);
    const double size = LuaDLL::lua_tonumber(L, 3);
    // The range is tested before the cast because converting an out-of-range double to an unsigned
    // integer is undefined. Negative numbers and NaN fail the first test and give 0, 2.9 gives 2,
    // and 5000000000 gives 4294967295.
    const uint32_t count = size > 0.0 ? (size >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(size)) : 0u;
    // A count equal to the table length is allowed: with four samples, 4 passes and 5 throws
    // before any gain is applied.
    if (count > samples.size()) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    static_cast<SpeechChat*>(self.Get())->RaiseAudio(samples, count);
    // The gain worked on a C++ copy, so the table the script passed in keeps its old values and
    // the script must use the result.
    LuaResult<std::vector<float>>::Push(L, samples);
    return 1;
}

int PlayAudio(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, SpeechChat::StaticType());
    const std::optional<Bytes> data = ReadData(L, 2);
    const int32_t freq = LuaDLL::lua_tointeger(L, 3);
    // The pointer refers to the local optional and so is valid only while this function runs.
    // Missing data becomes a null pointer.
    LuaDLL::lua_pushnumber(L, static_cast<SpeechChat*>(self.Get())->PlayAudio(data ? &*data : nullptr, freq));
    return 1;
}

int ReadSoundData(lua_State* L) {
    PushData(L, SpeechChat::ReadSoundData(LuaArg<std::string>::Read(L, 1), LuaDLL::lua_tointeger(L, 2)));
    return 1;
}

int WriteFile(lua_State* L) {
    const std::optional<Bytes> data = ReadData(L, 1);
    // Missing data is refused before the path is read or resolved. An empty string is still data
    // and passes as zero bytes.
    if (!data) throw System::ArgumentNullException("Value cannot be null.\nParameter name: data");
    LuaDLL::lua_pushboolean(L, SpeechChat::WriteFile(*data, Confined(LuaArg<std::string>::Read(L, 2))));
    return 1;
}

int ReadFile(lua_State* L) {
    PushData(L, SpeechChat::ReadFile(Confined(LuaArg<std::string>::Read(L, 1))));
    return 1;
}

bool EmptyFolder(const std::string& dir) { return SpeechChat::EmptyFolder(Confined(dir)); }

// The table becomes a plain registry reference the component owns; self by the object map.
int SetLuaCallback(lua_State* L) {
    return LuaNet::RaisingFailures(L, [L] {
        const Ref<SpeechChat> self(&LuaNet::MapSelf<SpeechChat>(L));
        // The check comes before the registry reference is made, so a refused argument leaves no
        // entry behind.
        if (!LuaDLL::lua_istable(L, 2)) LuaNet::RaiseTraceback(L, "SetMsgTable #2 must be a table");
        // luaL_ref pops the value it stores, so a copy of the table is pushed to the top first.
        LuaDLL::lua_pushvalue(L, 2);
        self->SetLuaCallback(LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX));
        return 0;
    });
}

// The number given to ShimCount matches the result count its function returns, 1 for each one
// here.
constexpr LuaFunctionEntry kSpeechChatFunctions[] = {
    {"GetVolume", &Wrap<&SpeechChat::GetVolume>},     {"StartRecording", &Wrap<&SpeechChat::StartRecording>},
    {"StopRecording", &ShimCount<&StopRecording, 1>}, {"CallLuaForFactor", &Wrap<&SpeechChat::CallLuaForFactor>},
    {"RaiseAudio", &ShimCount<&RaiseAudio, 1>},       {"PlayAudio", &ShimCount<&PlayAudio, 1>},
    {"StopAudio", &Wrap<&SpeechChat::StopAudio>},     {"ReadSoundData", &ShimCount<&ReadSoundData, 1>},
    {"WriteFile", &ShimCount<&WriteFile, 1>},         {"ReadFile", &ShimCount<&ReadFile, 1>},
    {"EmptyFolder", &WrapStatic<&EmptyFolder>},       {"SetLuaCallback", &Shim<&SetLuaCallback>},
};

}  // namespace

const LuaClassBinding& LuaSpeechChat::Binding() {
    static const LuaClassBinding s_binding{&SpeechChat::StaticType, "SpeechChat", kSpeechChatFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
