#pragma once
// Reads a script global that holds a list of texts (what a test's script recorded) into a vector,
// stopping at the first element that is not a text. A missing or non-table global gives an empty list.

#include <string>
#include <vector>

#include "bridge/LuaDLL.h"

inline std::vector<std::string> GlobalTexts(lua_State* L, const char* name) {
    using LuaInterface::LuaDLL;
    std::vector<std::string> out;
    LuaDLL::lua_getglobal(L, name);
    if (LuaDLL::lua_istable(L, -1)) {
        for (int i = 1;; ++i) {
            LuaDLL::lua_rawgeti(L, -1, i);
            auto text = LuaDLL::lua_tostring(L, -1);
            LuaDLL::lua_pop(L, 1);
            if (!text) break;
            out.push_back(*text);
        }
    }
    LuaDLL::lua_pop(L, 1);
    return out;
}
