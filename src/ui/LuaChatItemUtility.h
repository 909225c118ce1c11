#pragma once
// LuaChatItemUtility: publishes the chat script library "ECChatUtility".
#include "bridge/LuaDLL.h"

class LuaChatItemUtility {
public:
    static constexpr const char* kLibraryName = "ECChatUtility";
    // Leaves the stack as it found it.
    static void Register(lua_State* L);
};
