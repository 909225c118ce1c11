// The binding of Harnfeld.JubApi.Api.JubCloud.
#include "bindings/update/UpdateBindings.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/LuaState.h"
#include "bridge/ScriptFileRoots.h"
#include "bridge/wLua.h"
#include "update/cloud/JubCloud.h"

namespace LuaGenerated::LuaHarnfeld::LuaJubApi::LuaApi {
namespace {

using Harnfeld::JubApi::Api::JubCloud;
using LuaInterface::wLua;

// A parameter table of text keys and values, read from a fixed argument position (a value that is
// not a table gives none). Each key is converted on a copy, so the walk's own key stays as it was.
JubCloud::ParameterDic ReadParameters(lua_State* L, int32_t index, bool emptyAsNone) {
    JubCloud::ParameterDic dic;
    if (!LuaDLL::lua_istable(L, index)) return dic;
    if (!emptyAsNone) dic.emplace();
    LuaDLL::lua_pushnil(L);
    while (LuaDLL::lua_next(L, index)) {
        LuaDLL::lua_pushvalue(L, -2);
        const std::optional<std::string> key = LuaDLL::lua_tostring(L, -1);
        const std::optional<std::string> value = LuaDLL::lua_tostring(L, -2);
        LuaDLL::lua_pop(L, 2);
        if (!key) {
            LuaDLL::lua_pop(L, 1);
            throw System::ArgumentNullException("Value cannot be null.\nParameter name: key");
        }
        if (!dic) dic.emplace();
        (*dic)[*key] = value.value_or(std::string());
    }
    return dic;
}

// A local path from a script stays inside the data roots; refused before the file is read.
std::string Confined(const std::string& path) { return LuaInterface::ScriptFileRoots::Resolve(path); }

JubCloud& Self(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, JubCloud::StaticType());
    return *static_cast<JubCloud*>(self.Get());
}

// The options travel as a table at argument 5, which the binder cannot read as a dictionary.
int UploadFile(lua_State* L) {
    const Ref<JubCloud> self(&Self(L));
    const std::string bucket = LuaArg<std::string>::Read(L, 2);
    const std::string remote = LuaArg<std::string>::Read(L, 3);
    const std::string local = Confined(LuaArg<std::string>::Read(L, 4));
    const JubCloud::ParameterDic parameters = ReadParameters(L, 5, false);
    LuaDLL::lua_pushstring(L, self->UploadFile(bucket, remote, local, parameters));
    return 1;
}

int GetFolderList_WithSign(lua_State* L) {
    const Ref<JubCloud> self(&Self(L));
    const std::string bucket = LuaArg<std::string>::Read(L, 2);
    const std::string remote = LuaArg<std::string>::Read(L, 3);
    const std::string sign = LuaArg<std::string>::Read(L, 4);
    const JubCloud::ParameterDic parameters = ReadParameters(L, 5, false);
    LuaDLL::lua_pushstring(L, self->GetFolderList_WithSign(bucket, remote, sign, parameters));
    return 1;
}

// The script callback of one upload: called once with the result text on the main state, or
// released with the handler when the client drops it uncalled. The reference belongs to the VM that
// made it, known by its serial: once that VM is closed (or another one stands in its place, perhaps at
// the same address) the callback is neither called nor released, as the reference means nothing there.
class UploadCallback {
public:
    explicit UploadCallback(int32_t ref) : m_ref(ref), m_serial(wLua::Serial()) {}
    ~UploadCallback() { Release(); }
    UploadCallback(const UploadCallback&) = delete;
    UploadCallback& operator=(const UploadCallback&) = delete;

    void Call(const std::string& ret) {
        LuaInterface::LuaState* vm = Vm();
        lua_State* L = vm != nullptr ? vm->L() : nullptr;
        if (L == nullptr || m_ref == LuaInterface::LUA_NOREF) return;
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, m_ref);
        Release();
        if (LuaDLL::lua_isnoneornil(L, -1)) {
            LuaDLL::lua_pop(L, 1);
            return;
        }
        LuaDLL::lua_pushstring(L, ret);
        vm->Call(1);  // an error is logged and leaves nothing on the stack
    }

private:
    // The VM the reference belongs to while it still runs, else null.
    LuaInterface::LuaState* Vm() const { return wLua::Of(m_serial); }
    void Release() {
        if (m_ref == LuaInterface::LUA_NOREF) return;
        const int32_t ref = m_ref;
        m_ref = LuaInterface::LUA_NOREF;
        if (LuaInterface::LuaState* vm = Vm(); vm != nullptr && vm->MainState() != nullptr)
            LuaDLL::luaL_unref(vm->MainState(), LuaInterface::LUA_REGISTRYINDEX, ref);
    }
    int32_t m_ref;
    uint64_t m_serial;  // of the VM that holds the reference; 0 when none ran
};

// The callback becomes a plain registry reference the upload owns; its refusal message stands
// alone, without a traceback.
int UploadFile_WithSign(lua_State* L) {
    const Ref<JubCloud> self(&Self(L));
    const std::string bucket = LuaArg<std::string>::Read(L, 2);
    const std::string remote = LuaArg<std::string>::Read(L, 3);
    const std::string localText = LuaArg<std::string>::Read(L, 4);
    const std::string sign = LuaArg<std::string>::Read(L, 5);
    if (!LuaDLL::lua_isfunction(L, 6)) {
        LuaDLL::lua_pushstring(L, "UploadFile_WithSign: #6 param must be function");
        LuaDLL::lua_error(L);
    }
    const std::string local = Confined(localText);
    const JubCloud::ParameterDic parameters = ReadParameters(L, 7, true);
    LuaDLL::lua_pushvalue(L, 6);
    auto callback = std::make_shared<UploadCallback>(LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX));
    self->UploadFile_WithSign(
        bucket, remote, local, sign, [callback](const std::string& ret) { callback->Call(ret); }, parameters);
    LuaDLL::lua_pushboolean(L, true);
    return 1;
}

// Image URLs as a sequence of texts (a non-text entry becomes an empty text).
std::string DetectionUrl_WithDetectSign(JubCloud& self, const std::string& bucketName,
                                        const std::vector<std::string>& urls, const std::string& sign) {
    return self.DetectionUrl_WithDetectSign(bucketName, urls, sign);
}

constexpr LuaFunctionEntry kJubCloudFunctions[] = {
    {"get_JUBAPI_CGI_URL", &WrapGet<&JubCloud::JUBAPI_CGI_URL>},
    {"set_JUBAPI_CGI_URL", &WrapSet<&JubCloud::JUBAPI_CGI_URL>},
    {"get_PICAPI_CGI_URL", &WrapGet<&JubCloud::PICAPI_CGI_URL>},
    {"set_PICAPI_CGI_URL", &WrapSet<&JubCloud::PICAPI_CGI_URL>},
    {"get_DETECTIONAPI_CGI_URL", &WrapGet<&JubCloud::DETECTIONAPI_CGI_URL>},
    {"set_DETECTIONAPI_CGI_URL", &WrapSet<&JubCloud::DETECTIONAPI_CGI_URL>},
    {"get_SLICE_UPLOAD_FILE_SIZE", &WrapGet<&JubCloud::SLICE_UPLOAD_FILE_SIZE>},
    {"set_SLICE_UPLOAD_FILE_SIZE", &WrapSet<&JubCloud::SLICE_UPLOAD_FILE_SIZE>},
    {"get_SIGN_EXPIRED_TIME", &WrapGet<&JubCloud::SIGN_EXPIRED_TIME>},
    {"set_SIGN_EXPIRED_TIME", &WrapSet<&JubCloud::SIGN_EXPIRED_TIME>},
    {"get_HTTP_TIMEOUT_TIME", &WrapGet<&JubCloud::HTTP_TIMEOUT_TIME>},
    {"set_HTTP_TIMEOUT_TIME", &WrapSet<&JubCloud::HTTP_TIMEOUT_TIME>},
    {"get_appId", &WrapGet<&JubCloud::appId>},
    {"set_appId", &WrapSet<&JubCloud::appId>},
    {"get_secretId", &WrapGet<&JubCloud::secretId>},
    {"set_secretId", &WrapSet<&JubCloud::secretId>},
    {"get_secretKey", &WrapGet<&JubCloud::secretKey>},
    {"set_secretKey", &WrapSet<&JubCloud::secretKey>},
    {"get_timeOut", &WrapGet<&JubCloud::timeOut>},
    {"set_timeOut", &WrapSet<&JubCloud::timeOut>},
    {"GetSignature", &WrapStatic<&JubCloud::GetSignature>},
    {"GetSignatureOnce", &WrapStatic<&JubCloud::GetSignatureOnce>},
    {"GetDetectionSignature", &WrapStatic<&JubCloud::GetDetectionSignature>},
    {"UploadFile", &ShimCount<&UploadFile, 1>},
    {"GetFolderStat_WithSign", &Wrap<&JubCloud::GetFolderStat_WithSign>},
    {"GetFileStat_WithSign", &Wrap<&JubCloud::GetFileStat_WithSign>},
    {"GetFolderList_WithSign", &ShimCount<&GetFolderList_WithSign, 1>},
    {"Detection_WithDetectSign", &Wrap<&JubCloud::Detection_WithDetectSign>},
    {"DetectionUrl_WithDetectSign", &WrapSelf<&DetectionUrl_WithDetectSign>},
    {"JubCloud", &Construct<JubCloud, int32_t, std::optional<std::string>, std::optional<std::string>, int32_t>},
    {"UploadFile_WithSign", &Shim<&UploadFile_WithSign>},
};

}  // namespace

const LuaClassBinding& LuaJubCloud::Binding() {
    static const LuaClassBinding s_binding{&JubCloud::StaticType, "Harnfeld.JubApi.Api.JubCloud", kJubCloudFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaHarnfeld::LuaJubApi::LuaApi
