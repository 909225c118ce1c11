#pragma once
// The language-library binding classes: the root object's type (System.Type; the root object keeps its
// own header, LuaObject.h) and the file and byte classes of system/io.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaSystem {

struct LuaType {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaSystem

namespace LuaGenerated::LuaSystem::LuaIO {

struct LuaBinaryReader {
    static const LuaClassBinding& Binding();
};
struct LuaBinaryWriter {
    static const LuaClassBinding& Binding();
};
struct LuaDirectory {
    static const LuaClassBinding& Binding();
};
struct LuaFile {
    static const LuaClassBinding& Binding();
};
struct LuaFileInfo {
    static const LuaClassBinding& Binding();
};
struct LuaFileStream {
    static const LuaClassBinding& Binding();
};
struct LuaStreamReader {
    static const LuaClassBinding& Binding();
};
struct LuaStreamWriter {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaSystem::LuaIO

namespace LuaGenerated::LuaSystem::LuaSecurity::LuaAccessControl {

struct LuaFileSecurity {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaSystem::LuaSecurity::LuaAccessControl
