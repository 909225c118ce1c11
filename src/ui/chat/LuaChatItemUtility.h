#pragma once
// LuaChatItemUtility: publishes the chat conversions to the scripts as the library "ECChatUtility":
// PreProcessChatInput, InputToClient, ServerToText, GenerateRichText, GeneratePlainText, ClearItem,
// ClearItemByType, SetMsgTable. A conversion of a value that is no string gives nil.

#include "bridge/LuaDLL.h"

class LuaChatItemUtility {
public:
    static constexpr const char* kLibraryName = "ECChatUtility";
    // Leaves the stack as it found it.
    static void Register(lua_State* L);
};
