#pragma once
// LuaEnum: the engine's enumerations as plain script tables. Register(L) stores, for each enumeration,
// a new global table named after it whose fields map member names to their numbers. The numbers are
// fixed data of the client, taken from the engine the bindings are built for.

#include <cstdint>

#include "bridge/LuaDLL.h"

namespace LuaInterface {

class LuaEnum {
public:
    struct Member {
        const char* name;
        int32_t value;
    };
    struct Enumeration {
        const char* name;
        const Member* members;
        int32_t count;
    };

    // Builds every table anew (replacing the globals); leaves the stack as it found it.
    static void Register(lua_State* L);
    // The built-in enumerations, in registration order.
    static const Enumeration* Enumerations(int32_t& count);
};

}  // namespace LuaInterface
