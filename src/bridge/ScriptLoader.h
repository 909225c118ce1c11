#pragma once
// ScriptLoader: the script VM's ways of finding and loading files, over a ScriptFileSource (the pack
// files). `loader` is placed first in package.loaders and resolves require names under BaseDir;
// `loadfile` and `dofile` replace the globals of those names. Install() hands all three to LuaState
// before the VM is created. Main thread only.
//
//   require "a.b.c"   reads BaseDir/a/b/c.lua, chunk name "@a/b/c.lua"
//   loadfile(path)    the chunk, or nil and a message
//   dofile(path, ...) runs the chunk with the further arguments and returns all its results

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/LuaDLL.h"
#include "bridge/ScriptFileSource.h"

namespace LuaInterface {

class ScriptLoader {
public:
    // Uses `source` for every read from now on and registers the three functions with LuaState.
    // The source must outlive the VM.
    static void Install(ScriptFileSource* source);

    // The directory under which module files are looked up; nullopt until the start routine sets it.
    static const std::optional<std::string>& BaseDir() { return m_strBaseDir; }
    static void SetBaseDir(std::optional<std::string> dir) { m_strBaseDir = std::move(dir); }

    // "a.b.c" -> "a/b/c.lua".
    static std::string ModuleFileName(std::string_view moduleName);
    // `dir` and `file` with one separator between them; an empty directory gives `file` alone.
    static std::string JoinPath(std::string_view dir, std::string_view file);

    static int loader(lua_State* L);
    static int loadfile(lua_State* L);
    static int dofile(lua_State* L);
    // Reads the file named by the value on top of the stack and compiles it under "@" + the path.
    // Returns the status (3, a syntax error, when the file cannot be read) with the chunk or the
    // message on top.
    static int32_t loadfileFromAssetsPath(lua_State* L, std::string& filePath);
    // Compiles the UTF-8 bytes of `text` under `name`; returns the status.
    static int32_t loadbuffer(lua_State* L, std::string_view text, const std::string& name);

private:
    // Reads `path` and compiles it under `chunkName`; pushes the chunk, or nothing and returns
    // nullopt when the file cannot be read. The buffer goes back to the source on every path.
    static std::optional<int32_t> ReadAndCompile(lua_State* L, const std::string& path, const std::string& chunkName);

    static inline std::optional<std::string> m_strBaseDir;
    static inline ScriptFileSource* s_source = nullptr;
};

}  // namespace LuaInterface
