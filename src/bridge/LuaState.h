#pragma once
// LuaState: owns the one script VM. Construction creates and prepares it (standard libraries, the
// native extensions, the replaced globals print/warn/pcall/loadfile/dofile, the traceback message
// handler, the metatable set-up chunk that defines createcstable, the Debug library and the script
// loader); the call operations run script functions in protected mode under the traceback handler.
// The process-wide instance is published in wLua::L; closing (or destroying) it clears wLua::L.
//
// Two hooks are installed by the layers above before they are needed:
// - SetScriptFunctions: the script loader's loadfile, dofile and package loader (installed before
//   construction; without it the standard loadfile and dofile stay and no loader is added);
// - SetRegisterFunction: the binding registration that RegisterCSFuncs runs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaL_Reg.h"

namespace LuaInterface {

// The functions of the script loader that construction installs.
struct LuaScriptFunctions {
    lua_CFunction loadfile = nullptr;
    lua_CFunction dofile = nullptr;
    lua_CFunction loader = nullptr;
};

class LuaState {
public:
    using RegisterFunction = void (*)(lua_State* L);

    LuaState();
    // Virtual, as the class has a virtual member: a derived state deleted through this type goes whole.
    virtual ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    static void SetScriptFunctions(const LuaScriptFunctions& functions);
    static void SetRegisterFunction(RegisterFunction function);
    // While on, every allocation of the VM that needs more memory fails, as when memory is full (the
    // VM then raises "not enough memory"); tests use it instead of limiting the whole process.
    static void FailAllocations(bool fail);
    // Whether the native fronts of the object lookups and writers (cs_cachedindex, cs_cachednewindex)
    // made from now on take their hot path through the VM's own value layouts, where those agree with
    // the API (on by default), or through the API alone; tests run the fronts' cases in both forms.
    static void UseVmView(bool use);

    // The thread running in the VM now (a script thread or the main thread); null after Close.
    lua_State* L() const { return globalL != nullptr ? LuaDLL::lua_runningthread(globalL) : nullptr; }
    lua_State* MainState() const { return globalL; }
    // A number no other state of the process had (from 1 on): tells this VM from a later one made at
    // the same address, for holders of references that may outlive it.
    uint64_t Serial() const { return m_serial; }

    // Runs a chunk; results are always dropped (popResult has no effect). A compile error only gives false;
    // a run error is logged with its traceback and gives false. The stack is left as it was.
    bool DoString(const std::string& chunk, const std::string& chunkName, bool popResult);
    bool DoString(const std::string& chunk, bool popResult) { return DoString(chunk, "chunk", popResult); }
    // Reads a file and runs it as a chunk named "@" + path; false (logged) when it cannot be read.
    bool DoFile(const std::string& path);
    bool Preload() { return DoString(preload, "chunk", true); }

    // Calls the function below nArgs arguments under the traceback handler. On failure the message is
    // logged at error level and left on top (the caller pops it).
    bool PCall(int32_t nArgs, int32_t nResults);
    // PCall with no results; failures are logged and popped.
    void Call(int32_t nArgs);
    // Pops the value on top and describes it (FormatFunctionInfo).
    std::optional<std::string> GetFunctionInfo();
    std::optional<std::string> GetRegistryFunctionInfo(int32_t index);
    // PCall with a failure message that names the called function: see the .cpp.
    bool PCallWithFunctionInfo(int32_t nArgs, int32_t nResults);
    bool PCallWithFunctionInfoAndProfile(int32_t nArgs, int32_t nResults);

    void RegisterCSFuncs();
    void ClearCSFuncs();
    void Close();
    void Dispose() { Dispose(true); }
    virtual void Dispose(bool /*disposing*/) {}

    int32_t errorFuncRef() const { return m_errorFuncRef; }

    // The texts of the metatable set-up chunk and the preload chunk.
    static const char* const kMtIndex2;
    static const char* const kPreload;

private:
    static int Panic(lua_State* L);
    static int Print(lua_State* L);
    static int Warn(lua_State* L);
    static int PCallGlobal(lua_State* L);
    static int TracebackHandler(lua_State* L);
    static int GetObjectCount(lua_State* L);
    static int LogError(lua_State* L);
    static int LogWarning(lua_State* L);
    static int LogInfo(lua_State* L);

    std::string mtindex2;
    std::string preload;
    lua_State* globalL = nullptr;
    lua_CFunction panicCallback = nullptr;
    lua_CFunction printFunction = nullptr;
    lua_CFunction pcallFunction = nullptr;
    lua_CFunction warnFunction = nullptr;
    lua_CFunction loadfileFunction = nullptr;
    lua_CFunction loaderFunction = nullptr;
    lua_CFunction dofileFunction = nullptr;
    int32_t m_errorFuncRef = LUA_NOREF;
    std::vector<LuaL_Reg> Debug_funcs;
    uint64_t m_serial;
};

}  // namespace LuaInterface
