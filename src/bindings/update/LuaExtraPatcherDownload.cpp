// The binding of ExtraPatcherDownload.
#include "bindings/update/UpdateBindings.h"

#include <optional>
#include <string>

#include "bridge/LUACALLBACKFUNC.h"
#include "update/extra/ExtraPatcherDownload.h"

namespace LuaGenerated {
namespace {

// The callback may be a function or a table and becomes a plain registry reference the download
// owns (LUACALLBACKFUNC); the binder reads only functions, as reference holders.
int Download(lua_State* L) {
    const Ref<System::Object> found = detail::ReadReferenceSelf(L, ExtraPatcherDownload::StaticType());
    auto* self = static_cast<ExtraPatcherDownload*>(found.Get());
    const std::string md5 = LuaArg<std::string>::Read(L, 2);
    const std::string url = LuaArg<std::string>::Read(L, 3);
    const std::string file = LuaArg<std::string>::Read(L, 4);
    const float speedLimit = static_cast<float>(LuaDLL::lua_tonumber(L, 5));
    Ref<LuaInterface::LUACALLBACKFUNC> callback;
    if (LuaDLL::lua_isfunction(L, 6) || LuaDLL::lua_istable(L, 6)) {
        LuaDLL::lua_pushvalue(L, 6);
        callback = MakeRef<LuaInterface::LUACALLBACKFUNC>(LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX));
    }
    self->Download(md5, url, file, speedLimit, std::move(callback));
    return 0;
}

constexpr LuaFunctionEntry kExtraPatcherDownloadFunctions[] = {
    {"Download", &ShimCount<&Download, 0>},
    {"Cancel", &Wrap<&ExtraPatcherDownload::Cancel>},
    {"setSpeedLimit", &Wrap<&ExtraPatcherDownload::setSpeedLimit>},
    {"Create", &WrapStatic<&ExtraPatcherDownload::Create>},
};

}  // namespace

const LuaClassBinding& LuaExtraPatcherDownload::Binding() {
    static const LuaClassBinding s_binding{&ExtraPatcherDownload::StaticType, "ExtraPatcherDownload",
                                           kExtraPatcherDownloadFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
