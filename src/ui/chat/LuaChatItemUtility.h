#pragma once
// LuaChatItemUtility: publishes the chat conversions to the scripts as the library "ECChatUtility":
// PreProcessChatInput, InputToClient, ServerToText, GenerateRichText, GeneratePlainText, ClearItem,
// ClearItemByType, SetMsgTable. A conversion of a value that is no string gives nil.

#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaL_Reg.h"
#include "bridge/LuaStatic.h"

class LuaChatItemUtility {
public:
    static constexpr const char* kLibraryName = "ECChatUtility";
    // Adds the entries to the global "ECChatUtility" (made when missing; an existing table keeps its
    // other fields). Leaves the stack as it found it.
    static void Register(lua_State* L);
    // The eight entries in registration order, kept for the life of the process.
    static const std::vector<LuaInterface::LuaL_Reg>& Lua_funcs();
    // The bridge's map of the host objects the scripts hold, which the library reads its object
    // arguments from; taken from the bridge on first use (so no start-up order between the two
    // libraries' statics matters).
    static LuaInterface::LuaStatic::ObjectMap& objs();
};
