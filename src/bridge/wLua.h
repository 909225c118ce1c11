#pragma once
// wLua: the holder of the process-wide script VM. Null until the start-up sets it; the start-up owns
// the LuaState and keeps it for the life of the process.

namespace LuaInterface {

class LuaState;

class wLua {
public:
    static inline LuaState* L = nullptr;
};

}  // namespace LuaInterface
